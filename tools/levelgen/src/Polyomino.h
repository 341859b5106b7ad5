#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/src/SolverNames.h"

namespace levelgen {

// Shapes made of square cells, compared as one-sided shapes: turning is allowed, mirroring not.
class Polyomino {
  public:
    // Moved so that the smallest x and y are 0, sorted.
    static std::vector<GridCell> Normalised(const std::vector<GridCell>& cells);
    // The same for every turn of the shape: the smallest of its four normalised turns.
    static std::vector<GridCell> OneSidedKey(const std::vector<GridCell>& cells);
    // Every one-sided shape of 1 to maxCells connected cells, as keys.
    static std::vector<std::vector<GridCell>> AllOneSided(int maxCells);
    // The clockwise quarter turns (0 to 3) that bring `from` onto `to` up to a shift, if any.
    static std::optional<int> TurnsBetween(const std::vector<GridCell>& from,
                                           const std::vector<GridCell>& to);
    // Rows of '#' and '.', top row first, for messages and reports.
    static std::string Picture(const std::vector<GridCell>& cells);
};

}  // namespace levelgen
