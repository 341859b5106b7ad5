#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

// The component types of puzzle play that templates and scenes can name.
void RegisterPlayComponents(eng::ComponentRegistry& registry);

}  // namespace game
