/*
 * Makes sprites from encoded files, raw RGBA or a plain fill, and hands out their pixels. Decode
 * does all the work at once, while Deferred checks only the header and keeps the bytes, so
 * pixels() can decode later, and again after ReleasePixels. The pixel buffer is filled, tested and
 * emptied under one lock, because a decoder thread may fill it too.
 */
#include "engine/data/Sprite.h"

#include "engine/core/EngineError.h"
#include "engine/data/PictureDecoder.h"

namespace eng {
namespace {

// Reads the size from the header first: a few bytes must not make the decoder allocate
// gigabytes.
PictureSize ReadSize(std::span<const std::uint8_t> bytes, const std::string& name) {
    try {
        const PictureSize size = PictureDecoder::ReadSize(bytes);
        PictureDecoder::CheckSize(size);
        return size;
    } catch (const PictureError& e) {
        throw EngineError("cannot decode the picture \"" + name + "\": " + e.what());
    }
}

std::vector<std::uint8_t> DecodePixels(std::span<const std::uint8_t> bytes, const std::string& name,
                                       PictureSize expected) {
    DecodedPicture picture;
    try {
        picture = PictureDecoder::Decode(bytes);
    } catch (const PictureError& e) {
        throw EngineError("cannot decode the picture \"" + name + "\": " + e.what());
    }
    // The sprite's width and height come from the header, and AlphaAt computes offsets from them,
    // so a buffer of another size must not get through.
    if (picture.width != expected.width || picture.height != expected.height) {
        throw EngineError("cannot decode the picture \"" + name + "\": its size changed");
    }
    return std::move(picture.rgba);
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}

Sprite::Sprite(std::string name, int width, int height,
               std::shared_ptr<const std::vector<std::uint8_t>> encoded)
    : name_(std::move(name)), width_(width), height_(height), encoded_(std::move(encoded)) {}

std::shared_ptr<const Sprite> Sprite::Decode(std::span<const std::uint8_t> bytes,
                                             std::string name) {
    const PictureSize size = ReadSize(bytes, name);
    auto rgba = DecodePixels(bytes, name, size);
    return std::make_shared<const Sprite>(std::move(name), size.width, size.height,
                                          std::move(rgba));
}

std::shared_ptr<const Sprite> Sprite::Deferred(std::vector<std::uint8_t> bytes, std::string name,
                                               std::string source) {
    const PictureSize size = ReadSize(bytes, name);
    auto sprite = std::make_shared<Sprite>(
        std::move(name), size.width, size.height,
        std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
    sprite->source_ = std::move(source);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::Solid(std::string name, int width, int height) {
    // All four channels are 255, which is opaque white; 2 by 3 pixels take 24 bytes. Widening the
    // first factor makes the whole product a size_t.
    return std::make_shared<const Sprite>(
        std::move(name), width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255));
}

const std::vector<std::uint8_t>& Sprite::pixels() const {
    {
        const std::lock_guard guard(pixelsLock_);
        if (!rgba_.empty() || !encoded_) {
            return rgba_;
        }
    }
    // Decoded outside the lock: a decoder thread working on it too must not wait for us.
    auto decoded = DecodePixels(*encoded_, name_, {width_, height_});
    const std::lock_guard guard(pixelsLock_);
    // Two threads may have decoded at once. The first result stays, since the other caller may
    // already hold a reference to it.
    if (rgba_.empty()) {
        rgba_ = std::move(decoded);
    }
    return rgba_;
}

bool Sprite::pixelsHeld() const {
    const std::lock_guard guard(pixelsLock_);
    return !rgba_.empty();
}

void Sprite::ReleasePixels() const {
    if (encoded_) {
        const std::lock_guard guard(pixelsLock_);
        // Swapping with an empty vector gives the memory back, which clear() need not do. Whoever
        // still holds the reference from pixels() then sees an empty buffer.
        std::vector<std::uint8_t>().swap(rgba_);
    }
}

std::uint8_t Sprite::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // In a picture 10 wide, pixel (2, 1) is number 12, so its alpha is byte 12 * 4 + 3 = 51.
    return pixels()[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
}

}  // namespace eng
