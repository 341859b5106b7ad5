// The map configuration as the content server (or anyone in between) may send it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/EngineError.h"
#include "game/content/ConfigDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    try {
        const auto members = game::ReadMapConfig(content, "map.json");
        for (const auto& [name, value] : members) {
            static_cast<void>(value.dump());  // what a reader of the map would do with it
        }
    } catch (const eng::EngineError&) {
    }
    return 0;
}
