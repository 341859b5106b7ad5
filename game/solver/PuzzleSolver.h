#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/solver/Board.h"
#include "game/solver/PieceShape.h"
#include "game/solver/Placement.h"

namespace game {

struct SolveOptions {
    // When false every piece keeps the orientation it has in the tray.
    bool allowTurns = true;
};

// Places every piece on the board: each cell of a piece on a free cell, no two pieces on the
// same cell. Free cells may be left over when the pieces cover fewer cells than the board has.
//
// Conventions: grid x to the right, y up; a piece's cells are relative to its pivot cell; a
// clockwise quarter turn maps (x, y) to (y, -x) about the pivot.
class PuzzleSolver {
  public:
    PuzzleSolver(Board board, std::vector<PieceShape> pieces, SolveOptions options = {});

    // One solution, or nothing when the pieces cannot all be placed.
    std::optional<Solution> Solve() const;

    // The number of different coverings, counting at most `limit`. Coverings that differ only by
    // swapping two pieces of the same shape, or by turning a symmetric piece onto the same cells,
    // count once.
    std::size_t CountSolutions(std::size_t limit) const;

    // Whether the placements (one per piece, in piece order) obey the rules.
    bool IsSolution(const Solution& solution) const;

    const Board& GetBoard() const { return board_; }
    const std::vector<PieceShape>& Pieces() const { return pieces_; }

  private:
    Board board_;
    std::vector<PieceShape> pieces_;
    SolveOptions options_;
};

}  // namespace game
