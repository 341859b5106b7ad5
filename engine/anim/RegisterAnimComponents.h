#pragma once

namespace eng {

class ComponentRegistry;

// The component types of engine/anim that templates can name.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace eng
