/*
 * Plays clips through the page's audio functions, using integer handles for decoded buffers and
 * ids for playing sounds. Play gets the clip's buffer, creating it on first use, and starts a
 * sound under a new id, which Stop and IsPlaying later pass back to the page. The buffer handle is
 * stored on the clip itself, so repeated plays share it.
 */
#include "engine/backend/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/data/AudioClip.h"

namespace eng {

namespace {

// clang-format off
EM_JS(int, sf_web_audio_clip, (const std::int16_t* samples, int frames, int channels, int rate), {
    return Module.sf.audioClip(samples, frames, channels, rate);
});
EM_JS(int, sf_web_audio_encoded, (const std::uint8_t* bytes, int length), {
    return Module.sf.audioEncoded(bytes, length);
});
EM_JS(void, sf_web_audio_release, (int buffer), { Module.sf.audioRelease(buffer); });
EM_JS(int, sf_web_audio_play, (double id, int buffer, int loop, float volume), {
    return Module.sf.audioPlay(id, buffer, loop, volume) ? 1 : 0;
});
EM_JS(void, sf_web_audio_stop, (double id), { Module.sf.audioStop(id); });
EM_JS(int, sf_web_audio_playing, (double id), { return Module.sf.audioPlaying(id) ? 1 : 0; });
EM_JS(void, sf_web_audio_stop_all, (), { Module.sf.audioStopAll(); });
EM_JS(void, sf_web_audio_hold, (int held), { Module.sf.audioHold(!!held); });
// clang-format on

// The page's buffer for a clip, released with the clip.
struct WebClip {
    // 0 means the page holds no buffer, so there is nothing to play or release.
    int buffer = 0;
    ~WebClip() {
        if (buffer != 0) {
            sf_web_audio_release(buffer);
        }
    }
};

// Returns the clip's buffer, or 0 if it has none. The cast relies on backendCache holding nothing
// but a WebClip while this backend is in use.
int BufferFor(const AudioClip& clip) {
    if (clip.backendCache) {
        return std::static_pointer_cast<WebClip>(clip.backendCache)->buffer;
    }
    auto made = std::make_shared<WebClip>();
    if (clip.streamed()) {
        // A streamed clip is handed over in its encoded form; without bytes the buffer stays 0.
        if (const auto& bytes = clip.encoded()) {
            made->buffer = sf_web_audio_encoded(bytes->data(), static_cast<int>(bytes->size()));
        }
    } else if (clip.channels() > 0 && !clip.samples().empty()) {
        // A frame is one sample for each channel: 88200 stereo samples are 44100 frames.
        const int frames = static_cast<int>(clip.samples().size()) / clip.channels();
        made->buffer =
            sf_web_audio_clip(clip.samples().data(), frames, clip.channels(), clip.sampleRate());
    }
    // Kept even when empty, so a clip the browser cannot take is not tried every time.
    clip.backendCache = made;
    return made->buffer;
}

}  // namespace

WebAudio::~WebAudio() {
    sf_web_audio_stop_all();
}

// Returns an empty channel when there is no clip, no buffer, or the page refuses to play. Volume
// is limited to 0 through 1.
AudioChannel WebAudio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip) {
        return {};
    }
    const int buffer = BufferFor(*clip);
    if (buffer == 0) {
        return {};
    }
    // The id is used up even if the page refuses the sound, so two sounds never share one.
    const std::uint64_t id = nextId_++;
    if (!sf_web_audio_play(static_cast<double>(id), buffer, loop ? 1 : 0,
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

void WebAudio::Hold(bool held) {
    sf_web_audio_hold(held ? 1 : 0);
}

}  // namespace eng
