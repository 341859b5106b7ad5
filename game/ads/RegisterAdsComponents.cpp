/*
 * Registers the advertising components with the engine's component registry, each under a text
 * name; a new component of this folder that must be found by name needs its own line here.
 */
#include "game/ads/RegisterAdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/ADSManager.h"
#include "game/ads/ADSStateManager.h"
#include "game/ads/BuildBtn.h"
#include "game/ads/EnergyVideoPlacement.h"
#include "game/ads/VideoBtn.h"

namespace game {

void RegisterAdsComponents(eng::ComponentRegistry& registry) {
    registry.Register<ADSStateManager>("ADSStateManager");
    registry.Register<ADSManager>("ADSManager");
    registry.Register<VideoBtn>("VideoBtn");
    registry.Register<BuildBtn>("BuildBtn");
    registry.Register<EnergyVideoPlacement>("EnergyVideoPlacement");
}

}  // namespace game
