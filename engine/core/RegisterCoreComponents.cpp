/*
 * Binds the template name "Transform" to its component type in the registry.
 */
#include "engine/core/RegisterCoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace eng {

void RegisterCoreComponents(ComponentRegistry& registry) {
    registry.Register<Transform>("Transform");
}

}  // namespace eng
