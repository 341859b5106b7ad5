/*
 * Decides whether a level start is free and, if not, checks the energy held before handing the fee
 * to Energy, which charges it when the level opens.
 */
#include "game/progress/LevelFee.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "game/progress/Energy.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

bool LevelFee::IsFree(const eng::World& world, int level) {
    return level == 1 || world.Service<eng::KeyValueStore>().HasKey(SaveKeys::LevelWon(level));
}

bool LevelFee::Pay(eng::World& world, int level) {
    if (IsFree(world, level)) {
        return true;
    }
    auto& energy = *Energy::Instance;
    // The fee may use up the last energy: with 5 the level starts, with 4 the energy screen opens
    // instead.
    if (energy.GetEnergyCount() < kEnergyCost) {
        world.log().Info("体力不足");
        Singleton<UIManager>::Instance().Open(ScreenNames::kEnergyUI);
        return false;
    }
    energy.ChargeWhenLevelOpens(kEnergyCost);
    return true;
}

}  // namespace game
