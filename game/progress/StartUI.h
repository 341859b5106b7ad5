/*
 * Holds the opening screen's widgets and the little state behind its loading bar. Describe
 * publishes the widgets and operations under string names, while iSdo and timer stay out of it and
 * begin at false and 0. InIt is private yet listed there, and Start schedules it by that name.
 */
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/shell/UIBase.h"

namespace game {

// The first screen of a run: the logo for 5 s, then a loading bar that fills over 3 s, and the
// consent step. Play works once the player has agreed (stored), at any moment. F10 deletes every
// stored key, in every frame of this screen.
class StartUI : public UIBase {
  public:
    static constexpr double kLogoSeconds = 5;
    // Divides the frame time in Update, so it must not be zero; 6 would fill the bar at half the
    // speed.
    static constexpr float kLoadingSeconds = 3;

    std::string_view TypeName() const override { return "StartUI"; }

    void Start() override;
    void Update() override;

    void ShureAge();
    void Shureyonghu();
    void Shurezhengce();
    void SHuretongyi();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("startGame", &StartUI::startGame)
            .Field("Loading", &StartUI::Loading)
            .Field("Logo", &StartUI::Logo)
            .Field("Age", &StartUI::Age)
            .Field("AgeL", &StartUI::AgeL)
            .Field("Agecl", &StartUI::Agecl)
            .Field("yonghu", &StartUI::yonghu)
            .Field("yonghul", &StartUI::yonghul)
            .Field("yonghucl", &StartUI::yonghucl)
            .Field("xieyi", &StartUI::xieyi)
            .Field("zhengce", &StartUI::zhengce)
            .Field("zhengcecl", &StartUI::zhengcecl)
            .Field("tongyi", &StartUI::tongyi)
            .Field("tongyit", &StartUI::tongyit)
            .Field("PlayGame", &StartUI::PlayGame)
            .Field("AnimalA", &StartUI::AnimalA)
            .Field("AnimalB", &StartUI::AnimalB)
            .Operation("InIt", &StartUI::InIt)
            .Operation("ShureAge", &StartUI::ShureAge)
            .Operation("Shureyonghu", &StartUI::Shureyonghu)
            .Operation("Shurezhengce", &StartUI::Shurezhengce)
            .Operation("SHuretongyi", &StartUI::SHuretongyi);
    }

    eng::Ref<eng::Button> startGame;
    // InIt replaces this with the slider of the object named "Loading"; Update skips the bar while
    // it is null.
    eng::Ref<eng::Slider> Loading;
    eng::Ref<eng::GameObject> Logo;
    // Set by InIt and not cleared again; until then Update adds no loading time.
    bool iSdo = false;
    eng::Ref<eng::Button> Age;
    // Age and Agecl both toggle this panel, so either one can open or close it.
    eng::Ref<eng::GameObject> AgeL;
    eng::Ref<eng::Button> Agecl;
    eng::Ref<eng::Button> yonghu;
    eng::Ref<eng::GameObject> yonghul;
    eng::Ref<eng::Button> yonghucl;
    eng::Ref<eng::Button> xieyi;
    // Toggled by xieyi and zhengcecl, a pair whose names do not match the way the other two do.
    eng::Ref<eng::GameObject> zhengce;
    eng::Ref<eng::Button> zhengcecl;
    eng::Ref<eng::Button> tongyi;
    // Shown when consent is given or found stored; nothing in this class hides it again.
    eng::Ref<eng::GameObject> tongyit;
    eng::Ref<eng::Button> PlayGame;
    // Shown on a phone, AnimalB on a tablet. Either may be left unset.
    eng::Ref<eng::GameObject> AnimalA;
    eng::Ref<eng::GameObject> AnimalB;
    // The share of the loading time that has passed; it keeps growing beyond 1 after the bar has
    // stopped.
    float timer = 0;

  private:
    void InIt();
    void OnstartGameClicked();
    // Compares the stored text with the exact consent value; any other text counts as no consent.
    bool ConsentStored() const;
};

}  // namespace game
