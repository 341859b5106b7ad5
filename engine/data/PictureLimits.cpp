/*
 * Rejects sizes that are not positive, exceed the side limit or hold too many pixels. Both limits
 * matter: 8192 x 2048 is exactly 16777216 pixels and passes, while 8192 x 4096 has allowed sides
 * but twice the pixels.
 */
#include <cstddef>
#include <string>

#include "engine/data/PictureCheck.h"
#include "engine/data/PictureDecoder.h"

// The size check both decoders make from a picture's header, before anything is allocated.
namespace eng {

void PictureDecoder::CheckSize(PictureSize size) {
    // Negative sides count as 0, since casting them would give huge values.
    const auto pixels = static_cast<std::size_t>(size.width > 0 ? size.width : 0) *
                        static_cast<std::size_t>(size.height > 0 ? size.height : 0);
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxPictureSide ||
        size.height > kMaxPictureSide || pixels > kMaxPicturePixels) {
        throw PictureError("a picture of " + std::to_string(size.width) + " x " +
                           std::to_string(size.height) + " pixels is larger than allowed (" +
                           std::to_string(kMaxPictureSide) + " a side, " +
                           std::to_string(kMaxPicturePixels) + " pixels)");
    }
}

}  // namespace eng
