#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

// The component types of the game shell that templates and scenes can name.
void RegisterShellComponents(eng::ComponentRegistry& registry);

}  // namespace game
