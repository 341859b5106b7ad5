/*
 * Registers AudioSource under the name by which templates ask for it.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace eng
