/*
 * Runs the opening screen on two independent tracks. InIt, invoked once the logo time is over,
 * hides the logo and lets Update fill the bar, while the buttons toggle their panels and the
 * consent button enables play. Consent is kept in the store, so a returning player finds play
 * enabled by the end of Start. Pressing play closes this screen, adds the game components to the
 * main camera and opens the main screen, whether or not the bar is full.
 */
#include "game/progress/StartUI.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/content/GameStage.h"
#include "game/content/GameStart.h"
#include "game/progress/MenuLookup.h"
#include "game/shell/DevKeys.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void StartUI::Start() {
    // Without a GameEntry the device counts as a phone, so AnimalA is the one shown.
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    if (AnimalA) {
        AnimalA->SetActive(!pad);
    }
    if (AnimalB) {
        AnimalB->SetActive(pad);
    }
    PlayGame->SetInteractable(false);
    Invoke("InIt", kLogoSeconds);

    const auto self = SelfRef<StartUI>();
    Age->onClick.AddListener([self] { self->ShureAge(); });
    Agecl->onClick.AddListener([self] { self->ShureAge(); });
    yonghu->onClick.AddListener([self] { self->Shureyonghu(); });
    yonghucl->onClick.AddListener([self] { self->Shureyonghu(); });
    xieyi->onClick.AddListener([self] { self->Shurezhengce(); });
    zhengcecl->onClick.AddListener([self] { self->Shurezhengce(); });
    tongyi->onClick.AddListener([self] { self->SHuretongyi(); });
    PlayGame->onClick.AddListener([self] { self->OnstartGameClicked(); });

    if (ConsentStored()) {
        tongyit->SetActive(true);
        PlayGame->SetInteractable(true);
    }
}

void StartUI::Update() {
    if (iSdo) {
        // The timer is a fraction of the loading time, not seconds: a frame of 0.03 s adds 0.01,
        // and after 1.5 s the bar stands at one half.
        timer += static_cast<float>(world().deltaTime()) / kLoadingSeconds;
        if (timer <= 1 && Loading) {
            Loading->SetValue(timer);
        }
    }
    if (DevKeys::Pressed(world(), "F10")) {
        world().Service<eng::KeyValueStore>().DeleteAll();
        world().log().Info("F10: every stored key deleted");
    }
}

void StartUI::InIt() {
    Logo->SetActive(false);
    iSdo = true;
    Loading = MenuLookup::FindActive(world(), "Loading")->GetComponent<eng::Slider>();
}

void StartUI::ShureAge() {
    MenuLookup::Toggle(AgeL);
}

void StartUI::Shureyonghu() {
    MenuLookup::Toggle(yonghul);
}

void StartUI::Shurezhengce() {
    MenuLookup::Toggle(zhengce);
}

void StartUI::SHuretongyi() {
    tongyit->SetActive(true);
    PlayGame->SetInteractable(true);
    world().Service<eng::KeyValueStore>().SetString(SaveKeys::kConsent, SaveKeys::kConsentGiven);
}

bool StartUI::ConsentStored() const {
    return world().Service<eng::KeyValueStore>().GetString(SaveKeys::kConsent) ==
           SaveKeys::kConsentGiven;
}

void StartUI::OnstartGameClicked() {
    // The store is asked again because F10 can delete the consent while the button is still
    // enabled.
    if (!ConsentStored()) {
        return;
    }
    auto& ui = Singleton<UIManager>::Instance();
    ui.Close(ScreenNames::kStartUI);
    const auto camera = MenuLookup::FindActive(world(), "Main Camera");
    // Both components are added before the main screen opens, so they are already on the camera
    // when it does.
    camera->AddComponent<GameStart>();
    camera->AddComponent<GameStage>();
    ui.Open(ScreenNames::kMainUI);
}

}  // namespace game
