/*
 * Plays clips through SDL_mixer and gives each playback its own id. Play asks SoundFor for the
 * clip's cached chunk or music stream, which is made on first use; chunks start on an idle
 * channel, while streams go to PlayMusic and share the one music slot. Both kinds draw ids from
 * one counter, and slots_ and music_ lead from an id back to what the mixer is playing for Stop
 * and IsPlaying. The constructor starts SDL audio before opening the mixer, and the destructor
 * undoes this in reverse.
 */
#include "engine/backend/sdl/MixerAudio.h"

#include <SDL.h>

#include "engine/backend/sdl/MixerLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineError.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr std::size_t kMaxReports = 32;

}  // namespace

// A clip's chunk or music stream, kept in AudioClip::backendCache. Freeing one also stops any
// channel still playing it, and is safe after the mixer closed. `owner` tells which mixer made
// it, so a mixer opened later (perhaps with another device format) makes its own.
class MixerSound {
  public:
    // A null chunk is allowed: the object then records that loading failed.
    MixerSound(const MixerLibrary& mix, const std::shared_ptr<int>& owner, Mix_Chunk* chunk)
        : mix_(mix), owner_(owner), chunk_(chunk) {}
    // A stream reads the file's bytes while it plays: they are held here.
    MixerSound(const MixerLibrary& mix, const std::shared_ptr<int>& owner, Mix_Music* music,
               std::shared_ptr<const std::vector<std::uint8_t>> file)
        : mix_(mix), owner_(owner), music_(music), file_(std::move(file)) {}
    // The body runs before the members are destroyed, so the stream is freed while file_ still
    // holds its bytes.
    ~MixerSound() {
        if (chunk_) {
            mix_.FreeChunk(chunk_);
        }
        if (music_) {
            mix_.FreeMusic(music_);
        }
    }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Neither pointer ordering before the other means both share one control block. The weak
    // pointer keeps that block allocated, so a later mixer cannot pass for a closed one through a
    // reused address.
    bool OwnedBy(const std::shared_ptr<int>& owner) const {
        return !owner_.expired() && !owner_.owner_before(owner) && !owner.owner_before(owner_);
    }
    Mix_Chunk* chunk() const { return chunk_; }
    Mix_Music* music() const { return music_; }

  private:
    const MixerLibrary& mix_;  // loaded for the whole process
    std::weak_ptr<int> owner_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::shared_ptr<const std::vector<std::uint8_t>> file_;
};

namespace {

// The stream only points into `bytes`, so the vector must outlive it.
SDL_RWops* ReadFrom(const std::vector<std::uint8_t>& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Copies exactly four characters without the terminating zero, so `text` must have at least four.
void PutText(std::vector<std::uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + 4);
}

// The lowest byte goes first: 44100 in 4 bytes is written as 68, 172, 0, 0.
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
    // This size leaves out the first 8 of the 44 header bytes. 100 samples make 200 data bytes, so
    // 236 is written here and the whole file has 244.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    PutText(wav, "WAVE");
    PutText(wav, "fmt ");
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, channels, 2);
    PutLittleEndian(wav, rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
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

MixerAudio::MixerAudio(Log& log, int channels, const std::string& libraryFile)
    : mix_(MixerLibrary::Get(libraryFile)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw EngineError(std::string("sound: SDL audio could not start: ") + SDL_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int outputs = 0;
    // A nonzero answer means the device is already open. The destructor does not run when a
    // constructor throws, so each failure from here on has to shut SDL audio down itself.
    if (mix_.QuerySpec(&frequency, &format, &outputs) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw EngineError("sound: the mixer is already open");
    }
    if (mix_.OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        // Copied before the shutdown, which could replace SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw EngineError("sound: no sound device: " + error);
    }
    // Sized by what the mixer really allocated, so an index into slots_ is also a mixer channel
    // number. At least one channel is asked for, even for 0 or a negative count.
    slots_.resize(static_cast<std::size_t>(mix_.AllocateChannels(std::max(1, channels))));
}

std::unique_ptr<MixerAudio> MixerAudio::TryOpen(Log& log, int channels,
                                                const std::string& libraryFile) {
    try {
        return std::make_unique<MixerAudio>(log, channels, libraryFile);
    } catch (const EngineError& e) {
        log.Error(std::string(e.what()) + "; the game runs without sound");
        return nullptr;
    }
}

MixerAudio::~MixerAudio() {
    // Playback stops before the slots release their clips, since dropping the last reference to a
    // clip can free its chunk or stream. The channel number -1 means all channels.
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    slots_.clear();
    music_ = {};
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Logs each distinct message once and goes quiet after 32 of them, so a failure repeated on every
// Play cannot flood the log or grow the set without end.
void MixerAudio::ReportOnce(const std::string& message) {
    if (reported_.size() < kMaxReports && reported_.insert(message).second) {
        log_.Error(message);
    }
}

// Does not return null. A clip that fails to load gets a sound with neither chunk nor music, and
// caching that keeps this mixer from loading it and logging the problem again. The pointer stays
// valid while the clip's backendCache holds the sound.
const MixerSound* MixerAudio::SoundFor(const AudioClip& clip) {
    if (clip.backendCache) {
        const auto cached = std::static_pointer_cast<MixerSound>(clip.backendCache);
        if (cached->OwnedBy(life_)) {
            return cached.get();
        }
    }
    std::shared_ptr<MixerSound> sound;
    std::string problem;
    if (clip.streamed()) {
        // The final 1 leaves freeing the SDL_RWops to the mixer; the bytes belong to the clip and
        // are shared with the MixerSound below.
        Mix_Music* music = mix_.LoadMUS_RW(ReadFrom(*clip.encoded()), 1);
        if (!music) {
            problem = SDL_GetError();
        }
        sound = std::make_shared<MixerSound>(mix_, life_, music, clip.encoded());
    } else {
        Mix_Chunk* chunk = nullptr;
        if (clip.encoded()) {
            // SDL reads and converts the WAVE file itself.
            chunk = mix_.LoadWAV_RW(ReadFrom(*clip.encoded()), 1);
            problem = chunk ? "" : SDL_GetError();
        } else if (clip.channels() >= 1 && clip.channels() <= 8 && clip.sampleRate() > 0 &&
                   !clip.samples().empty()) {
            // This buffer may go at the end of the block, because the mixer converts the samples
            // into memory of the chunk's own.
            const std::vector<std::uint8_t> wav = ToWav(clip);
            chunk = mix_.LoadWAV_RW(ReadFrom(wav), 1);
            problem = chunk ? "" : SDL_GetError();
        } else {
            problem = clip.samples().empty() ? "it has no samples" : "its format is not playable";
        }
        sound = std::make_shared<MixerSound>(mix_, life_, chunk);
    }
    if (!problem.empty()) {
        log_.Error("sound: the clip \"" + clip.name() + "\" cannot be played: " + problem);
    }
    clip.backendCache = sound;
    return sound.get();
}

int MixerAudio::FreeChannel() const {
    for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel) {
        // The mixer is asked rather than slots_, because a sound that ends by itself leaves its
        // slot filled until the next start there.
        if (mix_.Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

int MixerAudio::ChannelOf(AudioChannel channel) const {
    if (!channel) {
        return -1;
    }
    // Idle slots have id 0 and started playbacks count from 1, so a started id cannot match an
    // idle slot.
    const auto it = std::find_if(slots_.begin(), slots_.end(),
                                 [&](const Slot& slot) { return slot.id == channel.id; });
    return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

// Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64, and 1.7 is clamped to 128.
int MixerAudio::MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

AudioChannel MixerAudio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                              float volume) {
    if (!clip) {
        return {};
    }
    const MixerSound* sound = SoundFor(*clip);
    if (sound->music()) {
        return PlayMusic(clip, *sound, loop, volume);
    }
    if (!sound->chunk()) {
        return {};
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        ReportOnce("sound: every channel is busy; \"" + clip->name() + "\" was not played");
        return {};
    }
    // The volume is set while the channel is idle, so the start plays at the right level.
    mix_.Volume(channel, MixerVolume(volume));
    // The loop count here is the number of repeats, so 0 plays once and -1 repeats forever. The
    // last -1 sets no time limit.
    if (mix_.PlayChannelTimed(channel, sound->chunk(), loop ? -1 : 0, -1) < 0) {
        ReportOnce("sound: \"" + clip->name() + "\" could not start: " + SDL_GetError());
        return {};
    }
    const AudioChannel started{nextId_++};
    // Filling the slot also releases the clip that played on this channel before.
    slots_[static_cast<std::size_t>(channel)] = {started.id, clip};
    return started;
}

// The mixer streams one piece of music at a time: a new one takes over from the one playing.
AudioChannel MixerAudio::PlayMusic(const std::shared_ptr<const AudioClip>& clip,
                                   const MixerSound& sound, bool loop, float volume) {
    mix_.HaltMusic();
    mix_.VolumeMusic(MixerVolume(volume));
    // Unlike the count for channels, this one is the number of plays, so once is 1.
    if (mix_.PlayMusic(sound.music(), loop ? -1 : 1) != 0) {
        ReportOnce("sound: \"" + clip->name() + "\" could not start: " + SDL_GetError());
        // The previous music was halted above, so its id must not stay behind when the new piece
        // fails.
        music_ = {};
        return {};
    }
    const AudioChannel started{nextId_++};
    music_ = {started.id, clip};
    return started;
}

void MixerAudio::Stop(AudioChannel channel) {
    // The first test keeps an empty handle from matching an empty music_, whose id is 0.
    if (channel && channel.id == music_.id) {
        mix_.HaltMusic();
        music_ = {};
        return;
    }
    const int index = ChannelOf(channel);
    if (index < 0) {
        return;
    }
    mix_.HaltChannel(index);
    slots_[static_cast<std::size_t>(index)] = {};
}

// An id whose channel has been reused counts as ended: if 5 finished on channel 0 and 9 started
// there, asking about 5 finds no slot and gives false.
bool MixerAudio::IsPlaying(AudioChannel channel) const {
    if (channel && channel.id == music_.id) {
        return mix_.PlayingMusic() != 0;
    }
    const int index = ChannelOf(channel);
    return index >= 0 && mix_.Playing(index) != 0;
}

// The device stays open and nextId_ keeps counting, so handles from before this call cannot match
// later playbacks.
void MixerAudio::StopAll() {
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    std::fill(slots_.begin(), slots_.end(), Slot{});
    music_ = {};
}

}  // namespace eng
