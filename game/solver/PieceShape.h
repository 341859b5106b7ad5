#pragma once

#include <cstddef>
#include <vector>

#include "game/solver/GridCell.h"
#include "game/solver/Placement.h"

namespace game {

// The cells of one piece, relative to its pivot cell (which is at (0, 0)). Pieces only turn
// clockwise in quarter turns about the pivot; they are never mirrored.
class PieceShape {
  public:
    // Cells in any frame, and which of them is the pivot. Throws std::invalid_argument for no
    // cells, a repeated cell or a pivot that is not one of the cells.
    static PieceShape FromCells(const std::vector<GridCell>& cells, GridCell pivot);

    // Cells relative to the pivot, sorted; the pivot (0, 0) is among them.
    const std::vector<GridCell>& Cells() const { return cells_; }
    std::size_t Size() const { return cells_.size(); }

    // Cells relative to the pivot after the given clockwise quarter turns, sorted.
    std::vector<GridCell> TurnedCells(int turns) const;

    // The board cells the piece covers when placed, sorted.
    std::vector<GridCell> CellsAt(const Placement& placement) const;

    friend bool operator==(const PieceShape&, const PieceShape&) = default;

  private:
    explicit PieceShape(std::vector<GridCell> cells) : cells_(std::move(cells)) {}
    std::vector<GridCell> cells_;
};

}  // namespace game
