#include "engine/data/Sprite.h"

#include "engine/core/EngineError.h"
#include "engine/data/PictureDecoder.h"

namespace eng {

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}

std::shared_ptr<const Sprite> Sprite::Decode(std::span<const std::uint8_t> bytes,
                                             std::string name) {
    try {
        DecodedPicture picture = PictureDecoder::Decode(bytes);
        return std::make_shared<const Sprite>(std::move(name), picture.width, picture.height,
                                              std::move(picture.rgba));
    } catch (const PictureError& e) {
        throw EngineError("cannot decode the picture \"" + name + "\": " + e.what());
    }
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
