#include "engine/audio/SilentAudio.h"

#include <algorithm>

namespace eng {

AudioChannel SilentAudio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                               float volume) {
    if (!clip) {
        return {};
    }
    const AudioChannel channel{nextId_++};
    played_.push_back(
        {clip->name(), loop, volume, channel, clip->lengthSeconds(), now_ ? now_() : 0.0, false});
    return channel;
}

void SilentAudio::Stop(AudioChannel channel) {
    for (auto& sound : played_) {
        if (sound.channel == channel) {
            if (StillPlaying(sound)) {
                stopped_.push_back(sound.clip);
            }
            sound.stopped = true;
        }
    }
}

bool SilentAudio::IsPlaying(AudioChannel channel) const {
    const PlayedSound* sound = Find(channel);
    return sound && StillPlaying(*sound);
}

void SilentAudio::StopAll() {
    for (const auto& sound : played_) {
        Stop(sound.channel);
    }
}

std::size_t SilentAudio::PlayCount(std::string_view clipName) const {
    return static_cast<std::size_t>(std::count_if(
        played_.begin(), played_.end(), [&](const auto& s) { return s.clip == clipName; }));
}

std::vector<std::string> SilentAudio::Playing() const {
    std::vector<std::string> names;
    for (const auto& sound : played_) {
        if (StillPlaying(sound)) {
            names.push_back(sound.clip);
        }
    }
    return names;
}

void SilentAudio::Clear() {
    played_.clear();
    stopped_.clear();
}

const PlayedSound* SilentAudio::Find(AudioChannel channel) const {
    for (const auto& sound : played_) {
        if (sound.channel == channel) {
            return &sound;
        }
    }
    return nullptr;
}

bool SilentAudio::StillPlaying(const PlayedSound& sound) const {
    if (sound.stopped) {
        return false;
    }
    if (sound.loop || !now_) {
        return true;
    }
    return now_() - sound.startedAt < sound.lengthSeconds;
}

}  // namespace eng
