#pragma once

namespace eng {
class ComponentRegistry;
}  // namespace eng

namespace game {

// The component types of advertising that templates and scenes can name.
void RegisterAdsComponents(eng::ComponentRegistry& registry);

}  // namespace game
