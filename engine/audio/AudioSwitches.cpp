/*
 * Keeps a table of playbacks under its own channel ids, each holding the channel the real output
 * gave, or an empty one while music is held. Play fills the table, Stop and StopAll empty it, and
 * the two setters walk it to cut or restart entries. Callers see just the outer id, so music can
 * move to a new output channel without its player noticing.
 */
#include "engine/audio/AudioSwitches.h"

#include <iterator>

namespace eng {

AudioChannel AudioSwitches::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                 float volume) {
    if (!clip) {
        return {};
    }
    // One-shots that ran out by themselves are dropped here, so the table does not grow with every
    // sound played.
    ForgetFinishedSounds();
    if (!loop && !soundOn_) {
        return {};
    }
    Playback playback{clip, loop, volume, {}};
    // With music off a loop skips the output and is stored with an empty channel. A one-shot that
    // got this far is always tried on the output.
    if (!loop || musicOn_) {
        playback.output = output_.Play(clip, loop, volume);
        if (!playback.output) {
            return {};
        }
    }
    const AudioChannel channel{nextId_++};
    playbacks_.emplace(channel.id, std::move(playback));
    return channel;
}

void AudioSwitches::Stop(AudioChannel channel) {
    const auto it = playbacks_.find(channel.id);
    if (it == playbacks_.end()) {
        return;
    }
    if (it->second.output) {
        output_.Stop(it->second.output);
    }
    playbacks_.erase(it);
}

bool AudioSwitches::IsPlaying(AudioChannel channel) const {
    const auto it = playbacks_.find(channel.id);
    if (it == playbacks_.end()) {
        return false;
    }
    const Playback& playback = it->second;
    if (!playback.output) {
        return playback.loop;
    }
    return output_.IsPlaying(playback.output);
}

void AudioSwitches::StopAll() {
    output_.StopAll();
    playbacks_.clear();
}

void AudioSwitches::SetMusicOn(bool on) {
    if (on == musicOn_) {
        return;
    }
    musicOn_ = on;
    for (auto& [id, playback] : playbacks_) {
        if (!playback.loop) {
            continue;
        }
        if (!on && playback.output) {
            output_.Stop(playback.output);
            // The entry stays under its old id, so the player's channel is still valid when the
            // music starts again.
            playback.output = {};
        } else if (on && !playback.output) {
            playback.output = output_.Play(playback.clip, true, playback.volume);
        }
    }
}

void AudioSwitches::SetSoundOn(bool on) {
    if (on == soundOn_) {
        return;
    }
    soundOn_ = on;
    if (on) {
        return;
    }
    // A jingle cut off now does not come back later.
    for (auto it = playbacks_.begin(); it != playbacks_.end();) {
        if (it->second.loop) {
            ++it;
            continue;
        }
        output_.Stop(it->second.output);
        it = playbacks_.erase(it);
    }
}

void AudioSwitches::ForgetFinishedSounds() {
    for (auto it = playbacks_.begin(); it != playbacks_.end();) {
        const bool finished = !it->second.loop && !output_.IsPlaying(it->second.output);
        it = finished ? playbacks_.erase(it) : std::next(it);
    }
}

}  // namespace eng
