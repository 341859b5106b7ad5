#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace eng {

class MixerSound;
struct MixerLibrary;

// Sound through SDL_mixer (loaded when the first mixer opens): a WAVE clip becomes a mixer chunk
// (the mixer converts it to the device's format), cached in the clip, and plays on one of a
// fixed number of channels; an MP3 clip (music) is streamed from its file, one at a time, a new
// one taking over. Looping clips repeat until stopped. Only one mixer can be open at a time: the
// mixer is one per process.
class MixerAudio final : public AudioBackend {
  public:
    static constexpr int kChannels = 16;
    static constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

    // Loads SDL2_mixer (from `libraryFile`) when needed and opens the sound device; raises an
    // EngineError naming what failed (the library file when it is missing).
    explicit MixerAudio(Log& log, int channels = kChannels,
                        const std::string& libraryFile = kLibraryFile);
    // The same, or null (with a log line) where there is no sound device or no SDL2_mixer: the
    // game then runs silent.
    static std::unique_ptr<MixerAudio> TryOpen(Log& log, int channels = kChannels,
                                               const std::string& libraryFile = kLibraryFile);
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
    const MixerSound* SoundFor(const AudioClip& clip);
    AudioChannel PlayMusic(const std::shared_ptr<const AudioClip>& clip, const MixerSound& sound,
                           bool loop, float volume);
    static int MixerVolume(float volume);
    int FreeChannel() const;
    int ChannelOf(AudioChannel channel) const;
    void ReportOnce(const std::string& message);

    const MixerLibrary& mix_;
    Log& log_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    // Per mixer channel: the playback started last there, and its clip, held while it may play.
    struct Slot {
        std::uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    std::vector<Slot> slots_;
    Slot music_;
    std::uint64_t nextId_ = 1;
    std::set<std::string> reported_;
};

}  // namespace eng
