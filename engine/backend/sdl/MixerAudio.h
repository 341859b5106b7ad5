#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

struct Mix_Chunk;

namespace eng {

// Sound through SDL_mixer: every clip becomes a mixer chunk (its samples handed over as WAV, so
// the mixer converts them to the device's format), cached in the clip, and plays on one of a
// fixed number of channels; looping clips (music) repeat until stopped. Only one can be open at
// a time: the mixer is one per process.
class MixerAudio final : public AudioBackend {
  public:
    static constexpr int kChannels = 16;

    // Opens the sound device; raises an EngineError naming what failed.
    explicit MixerAudio(Log& log, int channels = kChannels);
    // The same, or null (with a log line) where there is no sound device: the game then runs
    // silent.
    static std::unique_ptr<MixerAudio> TryOpen(Log& log, int channels = kChannels);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    AudioChannel Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                      float volume) override;
    void Stop(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    void StopAll() override;

    // The clip's samples as a RIFF/WAVE file of 16-bit PCM.
    static std::vector<std::uint8_t> ToWav(const AudioClip& clip);

  private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel() const;
    int ChannelOf(AudioChannel channel) const;
    void ReportOnce(const std::string& message);

    Log& log_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    // Per mixer channel: the playback started last there, and its clip, held while it may play.
    struct Slot {
        std::uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    std::vector<Slot> slots_;
    std::uint64_t nextId_ = 1;
    std::set<std::string> reported_;
};

}  // namespace eng
