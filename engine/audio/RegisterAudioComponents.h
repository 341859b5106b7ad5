#pragma once

namespace eng {

class ComponentRegistry;

// The component types of engine/audio that templates can name.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace eng
