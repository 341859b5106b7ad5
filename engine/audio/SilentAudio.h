#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Sound for headless runs and tests: plays nothing and remembers what played, so a test can check
// that the win sound played. With a time source (the World's game time) a clip that does not
// loop ends after its length; without one it plays until stopped. The history keeps the latest
// kHistoryLimit calls and only sounds still playing are tracked, so hours of headless play stay
// flat in memory.
class SilentAudio final : public AudioBackend {
  public:
    SilentAudio() = default;
    explicit SilentAudio(std::function<double()> now) : now_(std::move(now)) {}

    AudioChannel Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                      float volume) override;
    void Stop(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    void StopAll() override;

    static constexpr std::size_t kHistoryLimit = 4096;

    // The latest Play calls in order, and the names of the latest clips stopped while playing.
    const std::deque<PlayedSound>& played() const { return played_; }
    const std::deque<std::string>& stopped() const { return stopped_; }
    bool Played(std::string_view clipName) const { return PlayCount(clipName) > 0; }
    std::size_t PlayCount(std::string_view clipName) const;
    // The clip names playing now.
    std::vector<std::string> Playing() const;
    void Clear();

  private:
    PlayedSound* InHistory(AudioChannel channel);
    bool StillPlaying(const PlayedSound& sound) const;
    void ForgetEnded();

    std::function<double()> now_;
    std::deque<PlayedSound> played_;
    std::deque<std::string> stopped_;
    // Sounds not yet stopped, by channel id; ended ones are dropped at the next Play.
    std::unordered_map<std::uint64_t, PlayedSound> live_;
    std::uint64_t nextId_ = 1;
};

}  // namespace eng
