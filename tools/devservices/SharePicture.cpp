/*
 * Paints a 128 by 128 RGB picture into memory and has stb_image_write encode it as a JPEG. The
 * encoder hands over its output in pieces, and AppendBytes joins them in the string that the
 * caller gets back. A failed encode throws instead of returning a partial picture.
 */
#include "tools/devservices/SharePicture.h"

#include <stb_image_write.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace devservices {
namespace {

constexpr int kSize = 128;

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// A warm gradient with a round paw-like spot in the middle.
std::vector<std::uint8_t> DrawPixels() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize * kSize * 3));
    const int centre = kSize / 2;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int dx = x - centre;
            const int dy = y - centre;
            const bool spot = dx * dx + dy * dy < (kSize / 4) * (kSize / 4);
            const auto at = static_cast<std::size_t>((y * kSize + x) * 3);
            // Integer division keeps the ramps within a byte: at x = 127 red is 200 + 54 = 254,
            // and at y = 127 green is 120 + 99 = 219.
            pixels[at] = spot ? 250 : static_cast<std::uint8_t>(200 + x * 55 / kSize);
            pixels[at + 1] = spot ? 240 : static_cast<std::uint8_t>(120 + y * 100 / kSize);
            pixels[at + 2] = spot ? 230 : 90;
        }
    }
    return pixels;
}

}  // namespace

std::string MakeSharePictureJpeg() {
    const std::vector<std::uint8_t> pixels = DrawPixels();
    std::string jpeg;
    if (stbi_write_jpg_to_func(&AppendBytes, &jpeg, kSize, kSize, 3, pixels.data(), 90) == 0) {
        throw std::runtime_error("cannot encode the share picture");
    }
    return jpeg;
}

}  // namespace devservices
