#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

// The component types of the level content that templates and scenes can name.
void RegisterContentComponents(eng::ComponentRegistry& registry);

}  // namespace game
