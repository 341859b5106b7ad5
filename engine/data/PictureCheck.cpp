#include "engine/data/PictureCheck.h"

#include <stb/stb_image.h>

#include <climits>

namespace eng {

std::optional<std::string> PictureProblem(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return "the picture is larger than 2 GiB";
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels) == 0) {
        return std::string("not a picture (") + stbi_failure_reason() + ")";
    }
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        pixels > kMaxPicturePixels) {
        return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is larger than allowed (" + std::to_string(kMaxPictureSide) + " a side, " +
               std::to_string(kMaxPicturePixels) + " pixels)";
    }
    return std::nullopt;
}

}  // namespace eng
