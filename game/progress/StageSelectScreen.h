#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/shell/UIBase.h"

namespace game {

// What the phone and the tablet stage selection share: the chapter pages under `SageUI`, one
// shown at a time and remembered in the store, the paging arrows, the energy button with its
// count, the back button and the coming-soon notice. The twins differ in their screen name and
// in whether paging shows and hides the arrows.
class StageSelectScreen : public UIBase {
  public:
    static constexpr int kLastPage = 7;
    static constexpr float kNoticeSeconds = 2;

    void Start() override;
    void Update() override;

    void InIt();
    void InIts() {}
    void EnergyOnClick();
    void gRightClick();
    void gLeftClick();
    void OnBackButoonClick();
    void OnMainCollectClicked();
    void CloseMainCollect();

    // The index of the first shown page within [first, last], or -1.
    int FirstShownPage(int first, int last) const;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("backButton", &StageSelectScreen::backButton)
            .Field("Left", &StageSelectScreen::Left)
            .Field("Right", &StageSelectScreen::Right)
            .Field("SageUI", &StageSelectScreen::SageUI)
            .Field("Qidai", &StageSelectScreen::Qidai)
            .Field("SUIEnergy", &StageSelectScreen::SUIEnergy)
            .Operation("InIt", &StageSelectScreen::InIt)
            .Operation("InIts", &StageSelectScreen::InIts)
            .Operation("EnergyOnClick", &StageSelectScreen::EnergyOnClick)
            .Operation("gRightClick", &StageSelectScreen::gRightClick)
            .Operation("gLeftClick", &StageSelectScreen::gLeftClick)
            .Operation("OnBackButoonClick", &StageSelectScreen::OnBackButoonClick)
            .Operation("OnMainCollectClicked", &StageSelectScreen::OnMainCollectClicked)
            .Operation("CloseMainCollect", &StageSelectScreen::CloseMainCollect);
    }

    eng::Ref<eng::Button> backButton;
    eng::Ref<eng::Button> Left;
    eng::Ref<eng::Button> Right;
    eng::Ref<eng::GameObject> SageUI;
    eng::Ref<eng::GameObject> Qidai;
    eng::Ref<eng::Button> SUIEnergy;

  protected:
    virtual std::string ScreenName() const = 0;
    // The phone screen hides the left arrow on the first page and the right one on the last.
    virtual bool PagingMovesArrows() const = 0;
    virtual void OnPageRead(int /*page*/) {}

  private:
    void ShowPage(int from, int to);
};

}  // namespace game
