// The level configuration as the content server (or anyone in between) may send it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/EngineError.h"
#include "game/content/ConfigDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    try {
        game::ReadMaxLevelNum(content, "LevelConfig.json");
    } catch (const eng::EngineError&) {
        // A refused document is the expected outcome; anything else escaping is a finding.
    }
    return 0;
}
