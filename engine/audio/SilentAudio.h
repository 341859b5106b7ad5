#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// One Play call as SilentAudio saw it.
struct PlayedSound {
    std::string clip;  // the clip's name
    bool loop = false;
    float volume = 1;
    AudioChannel channel;
    double lengthSeconds = 0;
    double startedAt = 0;  // on the time source; 0 without one
    bool stopped = false;
};

// Sound for headless runs and tests: plays nothing and remembers everything, so a test can check
// that the win sound played. With a time source (the World's game time) a clip that does not
// loop ends after its length; without one it plays until stopped.
class SilentAudio final : public AudioBackend {
  public:
    SilentAudio() = default;
    explicit SilentAudio(std::function<double()> now) : now_(std::move(now)) {}

    AudioChannel Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                      float volume) override;
    void Stop(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    void StopAll() override;

    // Every Play call in order, and the names of the clips stopped while playing, in order.
    const std::vector<PlayedSound>& played() const { return played_; }
    const std::vector<std::string>& stopped() const { return stopped_; }
    bool Played(std::string_view clipName) const { return PlayCount(clipName) > 0; }
    std::size_t PlayCount(std::string_view clipName) const;
    // The clip names playing now.
    std::vector<std::string> Playing() const;
    void Clear();

  private:
    const PlayedSound* Find(AudioChannel channel) const;
    bool StillPlaying(const PlayedSound& sound) const;

    std::function<double()> now_;
    std::vector<PlayedSound> played_;
    std::vector<std::string> stopped_;
    std::uint64_t nextId_ = 1;
};

}  // namespace eng
