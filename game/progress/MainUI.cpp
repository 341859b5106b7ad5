/*
 * Drives the main menu from its buttons and a per-frame refresh of the energy display. Start picks
 * the artwork for the device, then InIt finds the buttons by object name and connects them, so a
 * renamed object raises there and not at the first click. Screen changes go through UIManager,
 * while energy and undo counts live in Energy and are only read or changed here. Two actions
 * finish later through Invoke, which takes the method's name as a string.
 */
#include "game/progress/MainUI.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/Energy.h"
#include "game/progress/MenuLookup.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void MainUI::Awake() {
    Instance = SelfRef<MainUI>();
}

void MainUI::Start() {
    // Without a GameEntry the menu counts as running on a phone layout, so AnimalA shows and
    // AnimalB hides.
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    if (AnimalA) {
        AnimalA->SetActive(!pad);
    }
    if (AnimalB) {
        AnimalB->SetActive(pad);
    }
    InIt();
    // Each start writes the same value again, so reopening the menu changes nothing for level 1.
    world().Service<eng::KeyValueStore>().SetString(SaveKeys::LevelUnlocked(1), "1");
}

void MainUI::InIt() {
    auto& w = world();
    const auto self = SelfRef<MainUI>();
    playGame = MenuLookup::ButtonOf(MenuLookup::FindActive(w, "PlayButton"));
    Grift = MenuLookup::ButtonOf(MenuLookup::FindActive(w, "Gift"));
    Grift->onClick.AddListener([self] { self->GriftOnClick(); });
    // The popup's buttons are looked up below GriftUI because names as common as "Button" and
    // "Close" could match another object in a scene-wide search.
    ADGrift = MenuLookup::ButtonOf(MenuLookup::Child(GriftUI, "Button"));
    GriftClose = MenuLookup::ButtonOf(MenuLookup::Child(GriftUI, "Close"));
    GriftClose->onClick.AddListener([self] { self->GrifCloseOnClick(); });
    mainSetting = MenuLookup::ButtonOf(MenuLookup::FindActive(w, "MainSetting"));
    MainCollect = MenuLookup::ButtonOf(MenuLookup::FindActive(w, "MainCollect"));
    mainEnegy = MenuLookup::ButtonOf(MenuLookup::FindActive(w, "MainEnegy"));
    playGame->onClick.AddListener([self] { self->OnplayGameClicked(); });
    mainSetting->onClick.AddListener([self] { self->OnmainSettingClicked(); });
    MainCollect->onClick.AddListener([self] { self->OnMainCollectClicked(); });
    mainEnegy->onClick.AddListener([self] { self->EnergyOnClick(); });
}

void MainUI::Update() {
    // InIt sets this button, so there is nothing to refresh before it has run.
    if (!mainEnegy) {
        return;
    }
    const auto& energy = *Energy::Instance;
    MenuLookup::ChildText(mainEnegy->gameObjectRef(), "Text")
        ->SetText(std::to_string(energy.GetEnergyCount()));
    const auto time = MenuLookup::ChildText(mainEnegy->gameObjectRef(), "TextTime");
    time->SetText(energy.strTime);
    // Nothing regenerates at the ceiling: no countdown then.
    const bool counting = !energy.IsFullEnergy();
    // Compares first, so SetActive is called only when the countdown has to appear or disappear
    // and not in each frame.
    if (time->gameObject().activeSelf() != counting) {
        time->gameObject().SetActive(counting);
    }
}

void MainUI::OnplayGameClicked() {
    // The menu stays open for the 0.25 s delay; AnimationEnd then does the actual switch of
    // screens.
    Invoke("AnimationEnd", kPlayDelay);
}

void MainUI::AnimationEnd() {
    auto& ui = Singleton<UIManager>::Instance();
    ui.Close(ScreenNames::kMainUI);
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    ui.Open(pad ? ScreenNames::kStageSelectUIIPAD : ScreenNames::kStageSelectUI);
}

void MainUI::OnmainSettingClicked() {
    Singleton<UIManager>::Instance().Open(ScreenNames::kSettingUI);
}

void MainUI::EnergyOnClick() {
    Singleton<UIManager>::Instance().Open(ScreenNames::kEnergyUI);
}

void MainUI::GriftOnClick() {
    GriftUI->SetActive(true);
}

void MainUI::GrifCloseOnClick() {
    GriftUI->SetActive(false);
}

void MainUI::GriftUIOnClick() {
    auto& energy = *Energy::Instance;
    // One gift, one save: both halves or neither.
    world().Service<eng::KeyValueStore>().WriteTogether([&] {
        // Both new counts build on the current ones: 3 energy and 1 undo item become requests for
        // 13 and 11.
        energy.SetEnergyCount(energy.GetEnergyCount() + kGiftEnergy);
        energy.SetRevokeCount(energy.GetRevokeCount() + kGiftUndo);
    });
    world().log().Info("体力加10，撤销加10");
    GriftUI->SetActive(false);
}

void MainUI::OnMainCollectClicked() {
    MenuLookup::ShowFadingNotice(MainHit, kNoticeSeconds);
    // Drops the timer of an earlier click. With clicks at 0 s and 1.5 s the first timer would hide
    // the second notice at 2 s; now it stays until 3.5 s.
    CancelInvoke("CloseMainCollect");
    Invoke("CloseMainCollect", kNoticeSeconds);
}

// The fade only makes the notice transparent, so this switches the object itself off afterwards.
void MainUI::CloseMainCollect() {
    MainHit->SetActive(false);
}

}  // namespace game
