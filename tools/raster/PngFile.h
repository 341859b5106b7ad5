#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/raster/Image.h"

namespace raster {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// PNG pictures: written with the strongest compression and no time stamp, so the same picture
// always gives the same bytes.
class PngFile {
  public:
    static std::vector<std::uint8_t> Encode(const Image& image);
    static void Write(const std::filesystem::path& file, const Image& image);
    // Nothing when the file is missing or not a picture.
    static std::optional<PixelSize> ReadSize(const std::filesystem::path& file);
    // Throws std::runtime_error naming the file.
    static Image Read(const std::filesystem::path& file);
};

}  // namespace raster
