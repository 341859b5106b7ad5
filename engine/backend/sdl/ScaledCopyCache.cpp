/*
 * Decides frame by frame which stretched pictures are worth keeping. Find notes a first request as
 * an entry without a copy and calls the maker when the key is asked for again in the next frame
 * and the budget allows; MakeRoom and Evict drop entries through Erase, which keeps the count and
 * byte total in step with the map. Ages are differences of the caller's frame numbers, so these
 * must grow by one per frame.
 */
#include "engine/backend/sdl/ScaledCopyCache.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

// Compares control blocks, not addresses: the owners are the same when neither orders before the
// other.
bool SameOwner(const std::weak_ptr<const void>& kept, const std::shared_ptr<const void>& source) {
    return !kept.expired() && !kept.owner_before(source) && !source.owner_before(kept);
}

}  // namespace

SDL_Texture* ScaledCopyCache::Find(const ScaledCopyKey& key,
                                   const std::shared_ptr<const void>& source, std::uint64_t frame,
                                   const Make& make) {
    auto it = entries_.find(key);
    // Another texture at a freed one's address is another picture.
    if (it != entries_.end() && !SameOwner(it->second.source, source)) {
        Erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        entries_.emplace(key, Entry{source, nullptr, 0, frame});
        return nullptr;
    }
    Entry& entry = it->second;
    // Asked in frame 7 and again in 8, 7 + 1 == 8 holds; a second request within frame 8 compares
    // 9 with 8 and makes nothing.
    const bool askedLastFrame = entry.lastUsedFrame + 1 == frame;
    entry.lastUsedFrame = frame;
    if (entry.copy || !askedLastFrame) {
        return entry.copy.get();
    }
    // Four bytes a pixel: a 1024x1024 copy takes 4 MiB, so exactly three fit.
    const std::size_t bytes =
        static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
    if (bytes_ + bytes > kMaxBytes) {
        // The reference `entry` survives this: it has no copy yet, so MakeRoom passes it over, and
        // erasing other map entries leaves it valid.
        MakeRoom(bytes, frame);
    }
    if (bytes_ + bytes > kMaxBytes) {
        return nullptr;
    }
    entry.copy = make(key);
    if (entry.copy) {
        entry.bytes = bytes;
        bytes_ += bytes;
        ++copies_;
    }
    return entry.copy.get();
}

void ScaledCopyCache::MakeRoom(std::size_t bytes, std::uint64_t frame) {
    // Copies not drawn this frame or the last go first, the longest unused first.
    std::vector<std::map<ScaledCopyKey, Entry>::iterator> idle;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.copy && it->second.lastUsedFrame + 1 < frame) {
            idle.push_back(it);
        }
    }
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
        return a->second.lastUsedFrame < b->second.lastUsedFrame;
    });
    for (const auto& it : idle) {
        if (bytes_ + bytes <= kMaxBytes) {
            return;
        }
        Erase(it);
    }
}

void ScaledCopyCache::Erase(std::map<ScaledCopyKey, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    copies_ -= it->second.copy ? 1 : 0;
    entries_.erase(it);
}

void ScaledCopyCache::Evict(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& entry = it->second;
        const auto next = std::next(it);
        // With 120 frames to keep, an entry last used in frame 10 stays through 130 and goes in
        // 131.
        if (entry.source.expired() || entry.lastUsedFrame + kKeepFrames < frame) {
            Erase(it);
        }
        it = next;
    }
}

void ScaledCopyCache::Clear() {
    entries_.clear();
    copies_ = 0;
    bytes_ = 0;
}

}  // namespace eng
