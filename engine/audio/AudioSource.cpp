/*
 * Forwards one player's start, stop and playing queries to the World's AudioBackend, looked up
 * anew on each call, and remembers the channel of its latest playback.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/World.h"

namespace eng {

AudioBackend* AudioSource::Backend() const {
    return world().TryService<AudioBackend>();
}

void AudioSource::Play() {
    AudioBackend* backend = Backend();
    if (!backend) {
        return;
    }
    // Done before the clip check, so playing without a clip still ends the old sound.
    if (channel_) {
        backend->Stop(channel_);
        channel_ = {};
    }
    if (!clip) {
        return;
    }
    channel_ = backend->Play(clip, loop, volume);
}

void AudioSource::Stop() {
    AudioBackend* backend = Backend();
    if (backend && channel_) {
        backend->Stop(channel_);
    }
    channel_ = {};
}

bool AudioSource::isPlaying() const {
    const AudioBackend* backend = Backend();
    return backend && channel_ && backend->IsPlaying(channel_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
