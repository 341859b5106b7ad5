/*
 * Keeps text textures in a map with the frame of their last use, which Find and Insert refresh and
 * Evict reads to decide what goes. Pointers and references handed out stay valid until their entry
 * is erased.
 */
#include "engine/backend/sdl/TextTextureCache.h"

#include <algorithm>
#include <vector>

namespace eng {

TextTexture* TextTextureCache::Find(const TextKey& key, std::uint64_t frame) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return nullptr;
    }
    it->second.lastUsedFrame = frame;
    return &it->second;
}

TextTexture& TextTextureCache::Insert(TextKey key, TexturePtr texture, int width, int height,
                                      std::uint64_t frame) {
    TextTexture& entry = entries_[std::move(key)];
    entry = {std::move(texture), width, height, frame};
    return entry;
}

void TextTextureCache::Evict(std::uint64_t frame) {
    // An entry last used in frame 100 survives frame 700 and goes in frame 701.
    std::erase_if(entries_, [&](const auto& entry) {
        return frame - entry.second.lastUsedFrame > kKeepFrames;
    });
    if (entries_.size() <= kMaxEntries) {
        return;
    }
    std::vector<std::uint64_t> uses;
    uses.reserve(entries_.size());
    for (const auto& entry : entries_) {
        uses.push_back(entry.second.lastUsedFrame);
    }
    // With 300 entries the excess is 44, so the cutoff is the 44th oldest use. Entries sharing
    // that frame go too.
    const auto excess = entries_.size() - kMaxEntries;
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(excess - 1),
                     uses.end());
    const std::uint64_t cutoff = uses[excess - 1];
    std::erase_if(entries_,
                  [&](const auto& entry) { return entry.second.lastUsedFrame <= cutoff; });
}

}  // namespace eng
