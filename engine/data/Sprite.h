#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A picture: RGBA pixels (8 bits a channel, rows from the top) and its pixel size. Renderers keep
// their own copy of it (a texture) in `rendererCache`.
class Sprite {
  public:
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes PNG or JPEG bytes within the limits of PictureCheck.h; raises an EngineError
    // naming `name`.
    static std::shared_ptr<const Sprite> Decode(std::span<const std::uint8_t> bytes,
                                                std::string name);
    // A plain white picture of the given size (used for untextured images).
    static std::shared_ptr<const Sprite> Solid(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    // Alpha (0..255) at a pixel, (0, 0) the top-left one; 0 outside.
    std::uint8_t AlphaAt(int x, int y) const;

    mutable std::shared_ptr<void> rendererCache;

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace eng
