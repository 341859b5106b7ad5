#pragma once

namespace eng {

class ComponentRegistry;

// The physics components that templates can name: BoxCollider2D.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
