#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/solver/GridCell.h"
#include "game/solver/PieceShape.h"
#include "game/solver/Placement.h"

namespace game {

// The board as it stands, on the solver's grid: the cells no obstacle lies on, and every piece
// with the cells it covers when it lies on the board.
struct HintBoard {
    struct Piece {
        PieceShape shape;                               // as the template has it, untouched
        std::optional<std::vector<GridCell>> placedOn;  // empty while in the tray
    };
    std::vector<GridCell> free;
    std::vector<Piece> pieces;
};

// What a hint shows: where one piece from the tray goes, or which placed piece to take back
// because the pieces on the board leave no way to finish.
struct Hint {
    enum class Kind { Place, TakeBack };
    Kind kind = Kind::Place;
    std::size_t piece = 0;        // index into HintBoard::pieces
    Placement placement;          // for Place: the pivot cell and the turns from the template's
    std::vector<GridCell> cells;  // for Place: the cells it covers there, sorted
};

class HintSolver {
  public:
    // Nothing when no piece is left in the tray, or when nothing on the board can be taken back
    // to make the level solvable again. A Place hint is the first tray piece (in board order)
    // of a solution that keeps every placed piece where it is; a TakeBack hint names the first
    // placed piece without which the rest can be finished, else the first placed piece.
    static std::optional<Hint> Find(const HintBoard& board);

  private:
    // A solution for the tray pieces (and `alsoFree`, taken back) around the other placed ones.
    static std::optional<Solution> SolveAround(const HintBoard& board,
                                               std::optional<std::size_t> alsoFree,
                                               std::vector<std::size_t>& order);
};

}  // namespace game
