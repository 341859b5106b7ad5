#include "game/play/RegisterPlayComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterPlayComponents(eng::ComponentRegistry& /*registry*/) {}

}  // namespace game
