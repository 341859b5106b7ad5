#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

// Pictures from outside (downloads, packages) are checked before they are decoded: a few bytes
// of header can claim a size whose pixels would take gigabytes.
constexpr int kMaxPictureSide = 8192;
constexpr std::size_t kMaxPicturePixels = 4096u * 4096u;

// Why the bytes cannot be decoded as a picture within those limits, or nothing when they can.
std::optional<std::string> PictureProblem(std::span<const std::uint8_t> bytes);

}  // namespace eng
