/*
 * Ties the download and start-up component classes to their registry names; objects come later,
 * when those names are used.
 */
#include "game/content/RegisterDownloadComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/content/DownloadProgress.h"
#include "game/content/GameStart.h"

namespace game {

void RegisterDownloadComponents(eng::ComponentRegistry& registry) {
    registry.Register<DownloadProgress>("DownloadProgress");
    registry.Register<GameStart>("GameStart");
}

}  // namespace game
