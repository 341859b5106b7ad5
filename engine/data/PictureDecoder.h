#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineError.h"

namespace eng {

// Pictures are PNG or JPEG. Downloads and packages come from outside, so the size in the header
// is checked against the limits of PictureCheck.h before a single pixel is allocated.
struct PictureSize {
    int width = 0;
    int height = 0;
};

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 8 bits a channel, rows top to bottom
};

// Why bytes could not be read as a picture; the message says why, without a name.
class PictureError : public EngineError {
  public:
    using EngineError::EngineError;
};

class PictureDecoder {
  public:
    // The size from the header alone; throws PictureError for anything but a PNG or JPEG
    // header that reads.
    static PictureSize ReadSize(std::span<const std::uint8_t> bytes);
    // The whole picture as RGBA; throws PictureError when it is too large or does not decode.
    static DecodedPicture Decode(std::span<const std::uint8_t> bytes);
    // Throws PictureError when the size is outside the limits.
    static void CheckSize(PictureSize size);
};

}  // namespace eng
