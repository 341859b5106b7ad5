#include "engine/data/Sprite.h"

#include <stb/stb_image.h>

#include "engine/core/EngineError.h"

namespace eng {

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}

std::shared_ptr<const Sprite> Sprite::Decode(std::span<const std::uint8_t> bytes,
                                             std::string name) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Read the size from the header first: a few bytes must not make the decoder allocate
    // gigabytes.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ==
        0) {
        throw EngineError("cannot decode the picture \"" + name + "\": " + stbi_failure_reason());
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        static_cast<long long>(w) * h > kMaxPixels) {
        throw EngineError("the picture \"" + name + "\" is too large (" + std::to_string(w) +
                          " x " + std::to_string(h) + ")");
    }
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        throw EngineError("cannot decode the picture \"" + name + "\": " + stbi_failure_reason());
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<const Sprite>(std::move(name), w, h, std::move(rgba));
}

std::shared_ptr<const Sprite> Sprite::Solid(std::string name, int width, int height) {
    return std::make_shared<const Sprite>(
        std::move(name), width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255));
}

std::uint8_t Sprite::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
}

}  // namespace eng
