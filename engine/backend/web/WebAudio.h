#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Sound through Web Audio (MP3 music decoded by the browser itself). Browsers start the audio
// context only after a touch, so sounds played before the first touch are silent (and report not
// playing).
class WebAudio final : public AudioBackend {
  public:
    WebAudio() = default;
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    AudioChannel Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                      float volume) override;
    void Stop(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    void StopAll() override;

    // A page out of sight is silent: held, the sound stops where it is and goes on from there
    // when the page is back.
    void Hold(bool held);

  private:
    std::uint64_t nextId_ = 1;
};

}  // namespace eng
