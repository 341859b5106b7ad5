// The browser build's picture reader. The page has neither libpng nor libjpeg, and the loader
// is synchronous, which the browser's own (asynchronous) decoders cannot serve; stb_image reads
// PNG and JPEG here, behind the same size checks from the header before any pixel is allocated.
#include <cstring>

#include "engine/data/PictureCheck.h"
#include "engine/data/PictureDecoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace eng {

namespace {

bool LooksLikePicture(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png =
        bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0;
    const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    return png || jpeg;
}

int Length(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > 0x7FFFFFFF) {
        throw PictureError("a picture file larger than 2 GB");
    }
    return static_cast<int>(bytes.size());
}

}  // namespace

PictureSize PictureDecoder::ReadSize(std::span<const std::uint8_t> bytes) {
    if (!LooksLikePicture(bytes)) {
        throw PictureError("not a picture (neither PNG nor JPEG)");
    }
    PictureSize size;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), Length(bytes), &size.width, &size.height, &channels)) {
        throw PictureError(std::string("not a readable picture (") + stbi_failure_reason() + ")");
    }
    return size;
}

DecodedPicture PictureDecoder::Decode(std::span<const std::uint8_t> bytes) {
    const PictureSize size = ReadSize(bytes);
    CheckSize(size);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), Length(bytes), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        throw PictureError(std::string("cannot decode the picture (") + stbi_failure_reason() +
                           ")");
    }
    DecodedPicture picture{width, height, {}};
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    if (width != size.width || height != size.height) {
        throw PictureError("a broken picture (its size changes on the way)");
    }
    return picture;
}

}  // namespace eng
