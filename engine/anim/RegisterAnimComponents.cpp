/*
 * Registers AnimalSkeleton with the registry under the name that its TypeName also returns.
 */
#include "engine/anim/RegisterAnimComponents.h"

#include "engine/anim/AnimalSkeleton.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<AnimalSkeleton>("AnimalSkeleton");
}

}  // namespace eng
