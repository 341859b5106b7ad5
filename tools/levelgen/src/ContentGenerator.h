#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/levelgen/src/LevelPlan.h"
#include "tools/levelgen/src/LevelRange.h"

namespace levelgen {

struct GenerateOptions {
    static constexpr std::uint64_t kDefaultSeed = 7319;
    static constexpr int kLevelCount = 80;

    std::filesystem::path out;
    std::uint64_t seed = kDefaultSeed;
    // Levels whose pictures and layouts are written. The stage table covers level 1 to the last
    // of them, so a part of the game can be made quickly (for tests).
    LevelRange levels{1, kLevelCount};
};

// Writes all of the game's generated content into a resources folder: the animals (templates,
// skeletons, pictures), the levels (layouts and pictures), the configuration documents, the
// icons and the sounds. The same options always give the same bytes.
class ContentGenerator {
  public:
    // Returns the designed levels, 1 to the last level of the range. `log` may be null.
    static std::vector<LevelPlan> Generate(const GenerateOptions& options, std::ostream* log);
};

}  // namespace levelgen
