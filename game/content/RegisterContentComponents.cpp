/*
 * Ties the level-content component classes to the type names the registry knows them by; nothing
 * is created here.
 */
#include "game/content/RegisterContentComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"

namespace game {

void RegisterContentComponents(eng::ComponentRegistry& registry) {
    registry.Register<MapManager>("MapManager");
    registry.Register<GameStage>("GameStage");
}

}  // namespace game
