// The identity-check service's answer as the service (or anyone in between) may send it, and the
// birthday in it as the age test reads it in each culture the game knows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Culture.h"
#include "engine/core/EngineError.h"
#include "game/compliance/IdCheckAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<game::IdCheckAnswer> answer;
    try {
        answer.emplace(game::IdCheckAnswer::Parse(text));
    } catch (const eng::EngineError&) {
        return 0;  // a refused answer is the expected outcome; anything else escaping is a finding
    }
    for (const char* culture : {"zh-CN", "en-US", "invariant"}) {
        if (const auto birth = eng::Culture::Named(culture).ParseGeneral(answer->birthday)) {
            static_cast<void>(birth->Year() + birth->Month() + birth->Day());
        }
    }
    return 0;
}
