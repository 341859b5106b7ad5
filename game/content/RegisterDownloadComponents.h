#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

// The component types of the downloader and the remote configuration.
void RegisterDownloadComponents(eng::ComponentRegistry& registry);

}  // namespace game
