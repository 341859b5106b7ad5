#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>

#include "engine/backend/sdl/SdlHandles.h"

namespace eng {

// What makes two text images the same picture; the colour is applied when drawing.
struct TextKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    int alignH = 0;
    int wrapWidth = 0;  // pixels, 0 when not wrapping
    int lineSpacingPermille = 1000;

    friend auto operator<=>(const TextKey&, const TextKey&) = default;
};

struct TextTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsedFrame = 0;
};

// Text images of one renderer. An image unused for a while is dropped, and the cache never holds
// more than a bounded number, so labels that change every second do not pile up.
class TextTextureCache {
  public:
    static constexpr std::uint64_t kKeepFrames = 600;
    static constexpr std::size_t kMaxEntries = 256;

    TextTexture* Find(const TextKey& key, std::uint64_t frame);
    TextTexture& Insert(TextKey key, TexturePtr texture, int width, int height,
                        std::uint64_t frame);
    void Evict(std::uint64_t frame);
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

  private:
    std::map<TextKey, TextTexture> entries_;
};

}  // namespace eng
