/*
 * Turns the decoder's PictureError, raised by reading the header or checking the size, into
 * returned text without decoding pixels.
 */
#include "engine/data/PictureCheck.h"

#include "engine/data/PictureDecoder.h"

namespace eng {

std::optional<std::string> PictureProblem(std::span<const std::uint8_t> bytes) {
    try {
        PictureDecoder::CheckSize(PictureDecoder::ReadSize(bytes));
    } catch (const PictureError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace eng
