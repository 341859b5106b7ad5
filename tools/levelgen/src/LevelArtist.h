#pragma once

#include <cstdint>
#include <string>

#include "tools/levelgen/src/ChapterTheme.h"
#include "tools/levelgen/src/LevelPlan.h"
#include "tools/levelgen/src/Raster.h"

namespace levelgen {

// The pictures of a level: the board's background (its mat, with the blocks' tray and the
// chapter's decorations), the block tiles and the obstacles. One pixel per board unit.
class LevelArtist {
  public:
    static Image Background(const LevelPlan& plan, const ChapterTheme& theme, std::uint64_t seed);
    static Image Block(const ChapterTheme& theme, bool light);
    // 96 × 96; throws std::invalid_argument for an unknown kind.
    static Image Obstacle(const std::string& kind, const ChapterTheme& theme);
};

}  // namespace levelgen
