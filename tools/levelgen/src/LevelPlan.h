#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/src/SolverNames.h"

namespace levelgen {

struct PlannedPiece {
    std::string animal;
    std::vector<GridCell> cells;  // where the designed solution puts it
};

struct PlannedObstacle {
    std::string name;  // element name, "Ca_Rock_1"
    std::string kind;  // "Rock"
    GridCell at;
    bool onBlock = false;  // lies on a block (which is then not free)
};

// One designed level: its grid, blocks, obstacles and pieces. Grid cells run from (0, 0) at the
// lower left to (columns - 1, rows - 1).
struct LevelPlan {
    int number = 0;
    int chapter = 0;
    std::string title;
    int columns = 0;
    int rows = 0;
    std::vector<GridCell> blocks;
    std::vector<PlannedObstacle> obstacles;
    std::vector<PlannedPiece> pieces;
    // The stage record's animal entries, in tray order.
    std::vector<std::pair<std::string, int>> animals;
    std::size_t solutions = 0;  // counted up to a limit

    Board FreeBoard() const;
    // "Puppy*2,Kitty*1"
    std::string AnimalText() const;
};

}  // namespace levelgen
