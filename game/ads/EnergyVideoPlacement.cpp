/*
 * Picks the placement of the BuildBtn on the same object once, in Awake, from the screens open at
 * that moment; screens opened or closed later do not change it.
 */
#include "game/ads/EnergyVideoPlacement.h"

#include "engine/core/EngineError.h"
#include "game/ads/BuildBtn.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void EnergyVideoPlacement::Awake() {
    const auto button = GetComponent<BuildBtn>();
    if (!button) {
        throw eng::EngineError("EnergyVideoPlacement: the object has no BuildBtn");
    }
    button->reward = ForOpenScreens();
}

RewardType EnergyVideoPlacement::ForOpenScreens() {
    if (!Singleton<UIManager>::HasInstance()) {
        return RewardType::MainEnergy;
    }
    const auto& ui = Singleton<UIManager>::Instance();
    // The level is tested first, so it wins when the stage selection is open too. Each screen
    // counts under either its normal or its IPAD name.
    if (ui.IsOpen(ScreenNames::kLevelUI) || ui.IsOpen(ScreenNames::kLevelUIIPAD)) {
        return RewardType::LevelEnergy;
    }
    if (ui.IsOpen(ScreenNames::kStageSelectUI) || ui.IsOpen(ScreenNames::kStageSelectUIIPAD)) {
        return RewardType::SelectUI;
    }
    return RewardType::MainEnergy;
}

}  // namespace game
