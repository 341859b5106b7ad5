#pragma once

#include <cstdint>
#include <memory>

#include "engine/data/AudioClip.h"

namespace eng {

// One playback started by a back end. A back end never hands out the same id twice, so a
// finished playback stays finished even after its mixer channel plays something else.
struct AudioChannel {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(AudioChannel, AudioChannel) = default;
};

// The sound output: a mixer on the device, or a silent recorder for headless runs and tests.
// Found by AudioSource as a World service.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip on a free channel at `volume` (0..1); an empty channel when nothing could
    // be started (no clip, no free channel, a clip the device cannot take).
    virtual AudioChannel Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                              float volume) = 0;
    // Stopping a finished or unknown channel does nothing.
    virtual void Stop(AudioChannel channel) = 0;
    virtual bool IsPlaying(AudioChannel channel) const = 0;
    virtual void StopAll() = 0;
};

}  // namespace eng
