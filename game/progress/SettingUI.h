#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/shell/UIBase.h"

namespace game {

// The settings screen: shows the user agreement and the privacy policy on request; stores
// nothing. Its close button is the scene's only active object named "Close" while it starts.
class SettingUI : public UIBase {
  public:
    std::string_view TypeName() const override { return "SettingUI"; }

    void Start() override;

    void SHureyonhu();
    void SHureyinsi();
    void OnBackClick();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("yonghu", &SettingUI::yonghu)
            .Field("yonghul", &SettingUI::yonghul)
            .Field("yonghucl", &SettingUI::yonghucl)
            .Field("xieyi", &SettingUI::xieyi)
            .Field("xieyil", &SettingUI::xieyil)
            .Field("xieyicl", &SettingUI::xieyicl)
            .Operation("SHureyonhu", &SettingUI::SHureyonhu)
            .Operation("SHureyinsi", &SettingUI::SHureyinsi)
            .Operation("OnBackClick", &SettingUI::OnBackClick);
    }

    eng::Ref<eng::Button> Back;
    eng::Ref<eng::Button> yonghu;
    eng::Ref<eng::GameObject> yonghul;
    eng::Ref<eng::Button> yonghucl;
    eng::Ref<eng::Button> xieyi;
    eng::Ref<eng::GameObject> xieyil;
    eng::Ref<eng::Button> xieyicl;

  private:
    void InIt();
};

}  // namespace game
