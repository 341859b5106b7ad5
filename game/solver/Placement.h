#pragma once

#include <vector>

#include "game/solver/GridCell.h"

namespace game {

// Where one piece goes: the grid cell its pivot cell lands on and how many clockwise quarter
// turns (0 to 3) it is given first. The turn is about the pivot, as a tap turns a piece.
struct Placement {
    GridCell pivot;
    int turns = 0;

    friend bool operator==(const Placement&, const Placement&) = default;
};

// One placement per piece, in the order the pieces were handed to the solver.
using Solution = std::vector<Placement>;

}  // namespace game
