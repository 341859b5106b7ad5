/*
 * Turns a press on this object's button into a paid replay of the current level; a refused fee
 * ends the press before anything is replayed.
 */
#include "game/play/LevelRetry.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/progress/Energy.h"
#include "game/progress/LevelFee.h"

namespace game {

void LevelRetry::Start() {
    if (auto button = GetComponent<eng::Button>()) {
        const auto self = SelfRef<LevelRetry>();
        button->onClick.AddListener([self] {
            if (self) {
                self->Retry();
            }
        });
    }
}

void LevelRetry::Retry() {
    const int level = GameStage::instance->Level;
    if (!LevelFee::Pay(world(), level)) {
        return;
    }
    world().log().Info("再试一次");
    try {
        MapManager::instance->Replay();
    } catch (...) {
        // Drops the pending charge, or the next LevelScreen::Start would collect it.
        Energy::Instance->TakeLevelCharge();
        throw;
    }
}

}  // namespace game
