/*
 * Declares the menu's timings, gift amounts, buttons and panels, and publishes part of them by
 * name through Describe. The references come from two places: those listed as fields in Describe
 * are left for the template to fill, while MainUI.cpp finds the others when the screen starts.
 * Public handlers are also published as operations; the private ones are connected in code alone.
 */
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/shell/UIBase.h"

namespace game {

// The main menu: play (to the stage selection of the layout in use), settings, the energy
// screen, the gift popup, a collection notice, the energy count and the time to the next point.
// Opening it marks level 1 as reachable.
class MainUI : public UIBase {
  public:
    // Added to the current energy count by GriftUIOnClick, together with kGiftUndo, in one
    // combined write.
    static constexpr int kGiftEnergy = 10;
    static constexpr int kGiftUndo = 10;
    static constexpr double kPlayDelay = 0.25;
    // Used for both the fade and the timer that hides the notice, so the two end together.
    static constexpr float kNoticeSeconds = 2;

    static inline eng::Ref<MainUI> Instance;  // the one created last

    std::string_view TypeName() const override { return "MainUI"; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void AnimationEnd();
    void EnergyOnClick();
    void GriftOnClick();
    void GrifCloseOnClick();
    void GriftUIOnClick();
    void CloseMainCollect();
    void OnExitGameClicked() {}
    void OnMainTopClicked() {}

    // The strings are the names other code sees. "AnimationEnd" and "CloseMainCollect" are also
    // passed to Invoke in MainUI.cpp, so a rename has to change both places.
    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("exitGame", &MainUI::exitGame)
            .Field("mainTop", &MainUI::mainTop)
            .Field("MainHit", &MainUI::MainHit)
            .Field("GriftUI", &MainUI::GriftUI)
            .Field("AnimalA", &MainUI::AnimalA)
            .Field("AnimalB", &MainUI::AnimalB)
            .Operation("AnimationEnd", &MainUI::AnimationEnd)
            .Operation("EnergyOnClick", &MainUI::EnergyOnClick)
            .Operation("GriftOnClick", &MainUI::GriftOnClick)
            .Operation("GrifCloseOnClick", &MainUI::GrifCloseOnClick)
            .Operation("GriftUIOnClick", &MainUI::GriftUIOnClick)
            .Operation("CloseMainCollect", &MainUI::CloseMainCollect)
            .Operation("OnExitGameClicked", &MainUI::OnExitGameClicked)
            .Operation("OnMainTopClicked", &MainUI::OnMainTopClicked);
    }

    eng::Ref<eng::Button> playGame;
    eng::Ref<eng::Button> mainSetting;
    eng::Ref<eng::Button> exitGame;
    eng::Ref<eng::Button> mainTop;
    eng::Ref<eng::Button> MainCollect;
    eng::Ref<eng::Button> mainEnegy;
    // The collection notice; ShowFadingNotice raises if it is not set.
    eng::Ref<eng::GameObject> MainHit;
    eng::Ref<eng::Button> Grift;
    // Must be set before Start, because InIt looks up the popup's "Button" and "Close" children
    // under it.
    eng::Ref<eng::GameObject> GriftUI;
    eng::Ref<eng::Button> ADGrift;
    eng::Ref<eng::Button> GriftClose;
    eng::Ref<eng::GameObject> AnimalA;
    eng::Ref<eng::GameObject> AnimalB;

  private:
    void InIt();
    void OnplayGameClicked();
    void OnmainSettingClicked();
    void OnMainCollectClicked();
};

}  // namespace game
