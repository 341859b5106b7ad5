#pragma once

#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace pngtest {

// An RGBA picture as the bytes of a PNG file, for tests that read pictures from memory.
inline std::vector<std::uint8_t> EncodePng(int width, int height,
                                           const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                          static_cast<std::uint8_t*>(data) + size);
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

}  // namespace pngtest
