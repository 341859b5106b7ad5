#pragma once

namespace eng {

class ComponentRegistry;

// The component types of engine/ui that templates can name, RectTransform ("rect") included.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace eng
