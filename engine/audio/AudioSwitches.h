#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

// The player's music and sound switches, in front of the real back end: whatever plays, from
// any player, passes through here. Looping clips are music, one-shot clips are sounds.
//
// Music switched off keeps its place: a looping clip asked for while music is off is held and
// starts as soon as music is switched on again, as it does when music is switched back on while
// it was playing. Sounds asked for while sounds are off are simply not played.
class AudioSwitches final : public AudioBackend {
  public:
    explicit AudioSwitches(AudioBackend& output) : output_(output) {}

    AudioChannel Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                      float volume) override;
    void Stop(AudioChannel channel) override;
    // Held music counts as playing: its player asked for it and has not stopped it.
    bool IsPlaying(AudioChannel channel) const override;
    void StopAll() override;

    bool musicOn() const { return musicOn_; }
    bool soundOn() const { return soundOn_; }
    // Both take effect at once on what is playing.
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);

  private:
    struct Playback {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1;
        AudioChannel output;  // empty while held
    };

    void ForgetFinishedSounds();

    AudioBackend& output_;
    bool musicOn_ = true;
    bool soundOn_ = true;
    std::map<std::uint64_t, Playback> playbacks_;
    std::uint64_t nextId_ = 1;
};

}  // namespace eng
