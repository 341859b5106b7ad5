#include "engine/backend/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/EngineError.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr std::size_t kMaxReports = 32;

// A clip's chunk, kept in AudioClip::backendCache. Freeing a chunk also stops any channel still
// playing it, and is safe after the mixer closed. `owner` tells which mixer made it, so a mixer
// opened later (perhaps with another device format) makes its own.
class MixerChunk {
  public:
    MixerChunk(const std::shared_ptr<int>& owner, Mix_Chunk* chunk)
        : owner_(owner), chunk_(chunk) {}
    ~MixerChunk() {
        if (chunk_) {
            Mix_FreeChunk(chunk_);
        }
    }
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;

    bool OwnedBy(const std::shared_ptr<int>& owner) const {
        return !owner_.expired() && !owner_.owner_before(owner) && !owner.owner_before(owner_);
    }
    Mix_Chunk* chunk() const { return chunk_; }

  private:
    std::weak_ptr<int> owner_;
    Mix_Chunk* chunk_;
};

void PutText(std::vector<std::uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + 4);
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<std::uint8_t> MixerAudio::ToWav(const AudioClip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    PutText(wav, "RIFF");
    PutLittleEndian(wav, 36 + dataBytes, 4);
    PutText(wav, "WAVE");
    PutText(wav, "fmt ");
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, channels, 2);
    PutLittleEndian(wav, rate, 4);
    PutLittleEndian(wav, rate * channels * 2, 4);
    PutLittleEndian(wav, channels * 2, 2);
    PutLittleEndian(wav, 16, 2);
    PutText(wav, "data");
    PutLittleEndian(wav, dataBytes, 4);
    for (const std::int16_t sample : clip.samples()) {
        PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

MixerAudio::MixerAudio(Log& log, int channels) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw EngineError(std::string("sound: SDL audio could not start: ") + SDL_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int outputs = 0;
    if (Mix_QuerySpec(&frequency, &format, &outputs) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw EngineError("sound: the mixer is already open");
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw EngineError("sound: no sound device: " + error);
    }
    slots_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, channels))));
}

std::unique_ptr<MixerAudio> MixerAudio::TryOpen(Log& log, int channels) {
    try {
        return std::make_unique<MixerAudio>(log, channels);
    } catch (const EngineError& e) {
        log.Error(std::string(e.what()) + "; the game runs without sound");
        return nullptr;
    }
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    slots_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::ReportOnce(const std::string& message) {
    if (reported_.size() < kMaxReports && reported_.insert(message).second) {
        log_.Error(message);
    }
}

Mix_Chunk* MixerAudio::ChunkFor(const AudioClip& clip) {
    if (clip.backendCache) {
        const auto cached = std::static_pointer_cast<MixerChunk>(clip.backendCache);
        if (cached->OwnedBy(life_)) {
            return cached->chunk();
        }
    }
    Mix_Chunk* chunk = nullptr;
    if (clip.channels() >= 1 && clip.channels() <= 8 && clip.sampleRate() > 0 &&
        !clip.samples().empty()) {
        const std::vector<std::uint8_t> wav = ToWav(clip);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        log_.Error("sound: the clip \"" + clip.name() + "\" cannot be played: " +
                   (clip.samples().empty() ? std::string("it has no samples") : Mix_GetError()));
    }
    clip.backendCache = std::make_shared<MixerChunk>(life_, chunk);
    return chunk;
}

int MixerAudio::FreeChannel() const {
    for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

int MixerAudio::ChannelOf(AudioChannel channel) const {
    if (!channel) {
        return -1;
    }
    const auto it = std::find_if(slots_.begin(), slots_.end(),
                                 [&](const Slot& slot) { return slot.id == channel.id; });
    return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

AudioChannel MixerAudio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                              float volume) {
    if (!clip) {
        return {};
    }
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) {
        return {};
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        ReportOnce("sound: every channel is busy; \"" + clip->name() + "\" was not played");
        return {};
    }
    // The volume is set while the channel is idle, so the start plays at the right level.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        ReportOnce("sound: \"" + clip->name() + "\" could not start: " + Mix_GetError());
        return {};
    }
    const AudioChannel started{nextId_++};
    slots_[static_cast<std::size_t>(channel)] = {started.id, clip};
    return started;
}

void MixerAudio::Stop(AudioChannel channel) {
    const int index = ChannelOf(channel);
    if (index < 0) {
        return;
    }
    Mix_HaltChannel(index);
    slots_[static_cast<std::size_t>(index)] = {};
}

bool MixerAudio::IsPlaying(AudioChannel channel) const {
    const int index = ChannelOf(channel);
    return index >= 0 && Mix_Playing(index) != 0;
}

void MixerAudio::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(slots_.begin(), slots_.end(), Slot{});
}

}  // namespace eng
