#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/backend/sdl/SdlHandles.h"

namespace eng {

// Which part of which texture, stretched to which size in whole pixels.
struct ScaledCopyKey {
    const void* source = nullptr;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int width = 0;
    int height = 0;

    friend auto operator<=>(const ScaledCopyKey&, const ScaledCopyKey&) = default;
};

// Pictures drawn smaller or larger than their texture, kept already stretched to the size they
// are drawn at, so a frame that draws them again copies them instead of filtering every pixel.
// A copy is made the second frame in a row that asks for a part at the same size (a size that
// changes every frame, as in an animation, never gets one), dropped once unused for a while or
// once its texture is gone, and all copies together stay under a byte budget (the copies unused
// longest make room for new ones).
class ScaledCopyCache {
  public:
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::size_t kMaxBytes = 12u << 20;

    // Makes the stretched copy for a key; null when it cannot.
    using Make = std::function<TexturePtr(const ScaledCopyKey&)>;

    // The copy for `key` in frame `frame`, made now when it is due; null when the picture is to
    // be drawn directly this time. `source` is the texture's owner, `key.source` its address.
    SDL_Texture* Find(const ScaledCopyKey& key, const std::shared_ptr<const void>& source,
                      std::uint64_t frame, const Make& make);
    void Evict(std::uint64_t frame);
    void Clear();
    // Copies made and kept, and their pixels' bytes.
    std::size_t size() const { return copies_; }
    std::size_t bytes() const { return bytes_; }

  private:
    struct Entry {
        std::weak_ptr<const void> source;
        TexturePtr copy;
        std::size_t bytes = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    void MakeRoom(std::size_t bytes, std::uint64_t frame);
    void Erase(std::map<ScaledCopyKey, Entry>::iterator it);

    std::map<ScaledCopyKey, Entry> entries_;
    std::size_t copies_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace eng
