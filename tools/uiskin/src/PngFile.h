#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/uiskin/src/Raster.h"

namespace uiskin {

// PNG pictures written with the strongest compression and no time stamp, so the same picture
// always gives the same bytes.
class PngFile {
  public:
    static std::vector<std::uint8_t> Encode(const Image& image);
    // Throws std::runtime_error naming the file.
    static void Write(const std::filesystem::path& file, const Image& image);
};

}  // namespace uiskin
