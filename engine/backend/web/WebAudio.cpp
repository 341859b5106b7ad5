#include "engine/backend/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/data/AudioClip.h"

namespace eng {

namespace {

// Clips are known to the page by their address; a clip stays alive in the resources' cache.
// clang-format off
EM_JS(int, sf_web_audio_knows, (const void* clip), { return Module.sf.audioKnows(clip) ? 1 : 0; });
EM_JS(int, sf_web_audio_clip, (const void* clip, const std::int16_t* samples, int frames,
                               int channels, int rate), {
    return Module.sf.audioClip(clip, samples, frames, channels, rate) ? 1 : 0;
});
EM_JS(int, sf_web_audio_play, (double id, const void* clip, int loop, float volume), {
    return Module.sf.audioPlay(id, clip, loop, volume) ? 1 : 0;
});
EM_JS(void, sf_web_audio_stop, (double id), { Module.sf.audioStop(id); });
EM_JS(int, sf_web_audio_playing, (double id), { return Module.sf.audioPlaying(id) ? 1 : 0; });
EM_JS(void, sf_web_audio_stop_all, (), { Module.sf.audioStopAll(); });
// clang-format on

}  // namespace

WebAudio::~WebAudio() {
    sf_web_audio_stop_all();
}

AudioChannel WebAudio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip || clip->channels() <= 0 || clip->samples().empty()) {
        return {};
    }
    if (!sf_web_audio_knows(clip.get())) {
        const int frames = static_cast<int>(clip->samples().size()) / clip->channels();
        if (!sf_web_audio_clip(clip.get(), clip->samples().data(), frames, clip->channels(),
                               clip->sampleRate())) {
            return {};
        }
    }
    const std::uint64_t id = nextId_++;
    if (!sf_web_audio_play(static_cast<double>(id), clip.get(), loop ? 1 : 0,
                           std::clamp(volume, 0.0f, 1.0f))) {
        return {};
    }
    return AudioChannel{id};
}

void WebAudio::Stop(AudioChannel channel) {
    if (channel) {
        sf_web_audio_stop(static_cast<double>(channel.id));
    }
}

bool WebAudio::IsPlaying(AudioChannel channel) const {
    return channel && sf_web_audio_playing(static_cast<double>(channel.id)) != 0;
}

void WebAudio::StopAll() {
    sf_web_audio_stop_all();
}

}  // namespace eng
