/*
 * Fills a component registry with the engine's types and then the game's, through one register
 * function per module. GameApp::Prepare calls it between making the world and loading the start-up
 * scene, so the types are known before a scene is built.
 */
#include "app/GameComponents.h"

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/compliance/RegisterComplianceComponents.h"
#include "game/content/RegisterContentComponents.h"
#include "game/content/RegisterDownloadComponents.h"
#include "game/play/RegisterPlayComponents.h"
#include "game/progress/RegisterProgressComponents.h"
#include "game/shell/RegisterShellComponents.h"

namespace app {

// A module added later needs its own call here, or its types stay out of the registry.
void RegisterGameComponents(eng::ComponentRegistry& registry) {
    eng::RegisterCoreComponents(registry);
    eng::RegisterUiComponents(registry);
    eng::RegisterAudioComponents(registry);
    eng::RegisterPhysicsComponents(registry);
    eng::RegisterAnimComponents(registry);
    game::RegisterShellComponents(registry);
    game::RegisterContentComponents(registry);
    game::RegisterDownloadComponents(registry);
    game::RegisterProgressComponents(registry);
    game::RegisterPlayComponents(registry);
    game::RegisterAdsComponents(registry);
    game::RegisterComplianceComponents(registry);
}

}  // namespace app
