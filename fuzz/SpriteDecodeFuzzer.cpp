// Pictures as a download or a package may deliver them: what passes the picture check is
// decoded.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/EngineError.h"
#include "engine/data/PictureCheck.h"
#include "engine/data/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (eng::PictureProblem(bytes)) {
        return 0;
    }
    try {
        const auto sprite = eng::Sprite::Decode(bytes, "fuzz");
        const std::size_t pixels =
            static_cast<std::size_t>(sprite->width()) * static_cast<std::size_t>(sprite->height());
        if (pixels > eng::kMaxPicturePixels || sprite->pixels().size() != pixels * 4) {
            __builtin_trap();
        }
    } catch (const eng::EngineError&) {
    }
    return 0;
}
