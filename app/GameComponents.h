#pragma once

#include "engine/core/ComponentRegistry.h"

namespace app {

// Every component type the game's templates may name, for the window, headless and browser builds.
void RegisterGameComponents(eng::ComponentRegistry& registry);

}  // namespace app
