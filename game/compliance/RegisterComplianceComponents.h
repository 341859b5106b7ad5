#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

// The play-time compliance layer's component types.
void RegisterComplianceComponents(eng::ComponentRegistry& registry);

}  // namespace game
