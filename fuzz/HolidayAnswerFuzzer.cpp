// The holiday service's answer as the service (or anyone in between) may send it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/EngineError.h"
#include "game/compliance/HolidayAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        game::HolidayAnswer::Parse(text);
    } catch (const eng::EngineError&) {
        // A refused answer is the expected outcome; anything else escaping is a finding.
    }
    return 0;
}
