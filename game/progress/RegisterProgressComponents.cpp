#include "game/progress/RegisterProgressComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progress/Energy.h"

namespace game {

void RegisterProgressComponents(eng::ComponentRegistry& registry) {
    registry.Register<Energy>("Energy");
}

}  // namespace game
