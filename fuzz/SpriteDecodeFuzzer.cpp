// Pictures as a download or a package may deliver them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/EngineError.h"
#include "engine/data/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto sprite = eng::Sprite::Decode(std::span(data, size), "fuzz");
        if (sprite->pixels().size() != static_cast<std::size_t>(sprite->width()) *
                                           static_cast<std::size_t>(sprite->height()) * 4) {
            __builtin_trap();
        }
    } catch (const eng::EngineError&) {
    }
    return 0;
}
