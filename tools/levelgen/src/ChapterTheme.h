#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/src/Raster.h"

namespace levelgen {

enum class ThemeId { Meadow, Beach, Forest, Snow, Garden, Autumn, Candy, Night };

// One level's title and the animal the title is about (empty: none in particular).
struct LevelNote {
    std::string title;
    std::string featured;
};

// A chapter of ten levels: its names, colours, obstacles and level titles.
struct ChapterTheme {
    int index = 0;      // 1 to 8
    std::string title;  // "第一章"
    std::string name;   // Chinese chapter name
    std::string id;     // "meadow"
    ThemeId theme = ThemeId::Meadow;
    Rgba ground;        // the board's mat
    Rgba groundDetail;  // decorations on the mat
    Rgba rim;           // the mat's edge
    Rgba blockLight;
    Rgba blockDark;
    std::vector<std::string> obstacles;  // obstacle kinds, e.g. "Rock"
    std::vector<LevelNote> levels;       // ten

    static constexpr int kLevelsPerChapter = 10;
    static std::vector<ChapterTheme> All();
    // The chapter of a level number (1 to 80).
    static ChapterTheme ForLevel(int level);
};

}  // namespace levelgen
