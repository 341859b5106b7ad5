#pragma once

namespace eng {
class ComponentRegistry;
}  // namespace eng

namespace game {

// The component types of progress and rewards that templates and scenes can name.
void RegisterProgressComponents(eng::ComponentRegistry& registry);

}  // namespace game
