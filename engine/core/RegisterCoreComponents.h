#pragma once

namespace eng {

class ComponentRegistry;

// The component types of engine/core that templates can name.
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace eng
