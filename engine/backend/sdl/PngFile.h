#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

// Writes RGBA pixels (rows from the top) as a PNG file, creating its folder. False, and no file
// left behind, when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace eng
