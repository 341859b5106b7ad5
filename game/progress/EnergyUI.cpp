/*
 * Runs the energy screen: it pays the video reward, opens the explanation panel and handles
 * closing. Start wires the explanation button and both close controls, which share EnergyOnClose.
 */
#include "game/progress/EnergyUI.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/progress/Energy.h"
#include "game/progress/MenuLookup.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

// Replaces the base creation step: the template carries its own canvas and raycaster.
void EnergyUI::Awake() {
    Instance = SelfRef<EnergyUI>();
}

void EnergyUI::Start() {
    const auto self = SelfRef<EnergyUI>();
    MenuLookup::ButtonOf(ENEnergy)->onClick.AddListener([self] { self->EnergyOnClick(); });
    auto closeArea = EnergyClose->GetComponent<eng::Button>();
    // The close area may be a plain object in the template; it gets a Button here so that it can
    // take clicks.
    if (!closeArea) {
        closeArea = EnergyClose->AddComponent<eng::Button>();
    }
    closeArea->onClick.AddListener([self] { self->EnergyOnClose(); });
    if (EnergyCloseTip) {
        EnergyCloseTip->onClick.AddListener([self] { self->EnergyOnClose(); });
    }
}

void EnergyUI::ADbuttonOnClick() {
    auto& energy = *Energy::Instance;
    // The reward is not cut at the ceiling: 25 becomes 40, and regeneration then pauses until the
    // count falls below 30.
    energy.SetEnergyCount(energy.GetEnergyCount() + kVideoReward);
    world().log().Info("播放广告，+15能量值");
    Singleton<UIManager>::Instance().Close(ScreenNames::kEnergyUI);
}

void EnergyUI::EnergyOnClick() {
    EnergyTip->SetActive(true);
}

void EnergyUI::EnergyOnClose() {
    // With the panel open, the first click only hides it and a second one closes the screen.
    if (EnergyTip && EnergyTip->activeInHierarchy()) {
        EnergyTip->SetActive(false);
        return;
    }
    Singleton<UIManager>::Instance().Close(ScreenNames::kEnergyUI);
}

}  // namespace game
