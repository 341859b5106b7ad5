/*
 * Records each Play in a bounded history and in a map of live sounds, and works out from the time
 * source whether a sound would still be heard. Stop touches both: it removes the live entry and
 * marks the one in the history. Ended sounds leave the map at the next Play, so queries in between
 * test each live entry with StillPlaying.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <iterator>

namespace eng {

namespace {

// Once 4096 entries are held, the next push drops the oldest.
template <typename T>
void PushBounded(std::deque<T>& history, T entry) {
    history.push_back(std::move(entry));
    if (history.size() > SilentAudio::kHistoryLimit) {
        history.pop_front();
    }
}

}  // namespace

AudioChannel SilentAudio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                               float volume) {
    if (!clip) {
        return {};
    }
    ForgetEnded();
    const AudioChannel channel{nextId_++};
    PlayedSound sound{clip->name(),        loop, volume, channel, clip->lengthSeconds(),
                      now_ ? now_() : 0.0, false};
    // Two copies are kept: the live one answers IsPlaying, and the one in the history is what
    // played() shows.
    live_.emplace(channel.id, sound);
    PushBounded(played_, std::move(sound));
    return channel;
}

void SilentAudio::Stop(AudioChannel channel) {
    const auto live = live_.find(channel.id);
    if (live == live_.end()) {
        return;
    }
    // A clip that had already run out is not listed as stopped, though its history entry is still
    // marked below.
    if (StillPlaying(live->second)) {
        PushBounded(stopped_, live->second.clip);
    }
    live_.erase(live);
    if (PlayedSound* entry = InHistory(channel)) {
        entry->stopped = true;
    }
}

bool SilentAudio::IsPlaying(AudioChannel channel) const {
    const auto live = live_.find(channel.id);
    return live != live_.end() && StillPlaying(live->second);
}

void SilentAudio::StopAll() {
    std::vector<AudioChannel> channels;
    channels.reserve(live_.size());
    // Stop erases from live_, so the channels are copied out before any is stopped.
    for (const auto& [id, sound] : live_) {
        channels.push_back(sound.channel);
    }
    // The map has no order of its own; sorting by id lists the stopped names in the order the
    // clips were started.
    std::sort(channels.begin(), channels.end(),
              [](AudioChannel a, AudioChannel b) { return a.id < b.id; });
    for (const AudioChannel channel : channels) {
        Stop(channel);
    }
}

std::size_t SilentAudio::PlayCount(std::string_view clipName) const {
    return static_cast<std::size_t>(std::count_if(
        played_.begin(), played_.end(), [&](const auto& s) { return s.clip == clipName; }));
}

std::vector<std::string> SilentAudio::Playing() const {
    std::vector<const PlayedSound*> playing;
    for (const auto& [id, sound] : live_) {
        if (StillPlaying(sound)) {
            playing.push_back(&sound);
        }
    }
    std::sort(playing.begin(), playing.end(), [](const PlayedSound* a, const PlayedSound* b) {
        return a->channel.id < b->channel.id;
    });
    std::vector<std::string> names;
    names.reserve(playing.size());
    std::transform(playing.begin(), playing.end(), std::back_inserter(names),
                   [](const PlayedSound* sound) { return sound->clip; });
    return names;
}

// nextId_ is left running, so a channel from before Clear never matches a later sound.
void SilentAudio::Clear() {
    played_.clear();
    stopped_.clear();
    live_.clear();
}

// Channel ids rise by one per recorded Play, so the history is indexed by id.
PlayedSound* SilentAudio::InHistory(AudioChannel channel) {
    // An id below the oldest kept one has dropped out of the history; without this check the
    // unsigned subtraction below would wrap.
    if (played_.empty() || channel.id < played_.front().channel.id) {
        return nullptr;
    }
    // If the oldest entry has id 5, channel 7 is at index 2.
    const std::uint64_t index = channel.id - played_.front().channel.id;
    if (index >= played_.size() || played_[index].channel != channel) {
        return nullptr;
    }
    return &played_[index];
}

bool SilentAudio::StillPlaying(const PlayedSound& sound) const {
    if (sound.stopped) {
        return false;
    }
    if (sound.loop || !now_) {
        return true;
    }
    // A 2 second clip started at 10 still plays at 11.9 and is over at 12.
    return now_() - sound.startedAt < sound.lengthSeconds;
}

void SilentAudio::ForgetEnded() {
    std::erase_if(live_, [this](const auto& entry) { return !StillPlaying(entry.second); });
}

}  // namespace eng
