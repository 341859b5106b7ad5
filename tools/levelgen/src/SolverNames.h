#pragma once

// The game's solver types under the generator's own names.
#include "game/solver/Board.h"
#include "game/solver/GridCell.h"
#include "game/solver/PieceShape.h"
#include "game/solver/Placement.h"
#include "game/solver/PuzzleSolver.h"

namespace levelgen {

using game::Board;
using game::GridCell;
using game::PieceShape;
using game::Placement;
using game::PuzzleSolver;
using game::Solution;
using game::SolveOptions;
using game::TurnClockwise;

}  // namespace levelgen
