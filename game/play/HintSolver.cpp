/*
 * Finds a hint by solving the puzzle around the pieces already placed. Find first asks SolveAround
 * for a solution that keeps them all; failing that, it frees one placed piece at a time until the
 * rest can be solved. SolveAround also fills `order`, which links the solver's shape list back to
 * the board's piece indices.
 */
#include "game/play/HintSolver.h"

#include <algorithm>
#include <set>

#include "game/solver/Board.h"
#include "game/solver/PuzzleSolver.h"

namespace game {

std::optional<Solution> HintSolver::SolveAround(const HintBoard& board,
                                                std::optional<std::size_t> alsoFree,
                                                std::vector<std::size_t>& order) {
    std::set<GridCell> taken;
    order.clear();
    std::vector<PieceShape> shapes;
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
        const auto& piece = board.pieces[i];
        // An empty `alsoFree` differs from every index, so then all placed pieces keep their
        // cells.
        if (piece.placedOn && alsoFree != i) {
            taken.insert(piece.placedOn->begin(), piece.placedOn->end());
            continue;
        }
        // Grows in step with `shapes`: entry k is the board index of shape k. With piece 0 placed
        // and 1 and 2 in the tray, it becomes {1, 2}.
        order.push_back(i);
        shapes.push_back(piece.shape);
    }
    std::vector<GridCell> open;
    for (const GridCell cell : board.free) {
        if (!taken.contains(cell)) {
            open.push_back(cell);
        }
    }
    // A placed piece that lies off the free cells (it should not) leaves nothing to solve.
    for (const GridCell cell : taken) {
        if (std::find(board.free.begin(), board.free.end(), cell) == board.free.end()) {
            return std::nullopt;
        }
    }
    return PuzzleSolver(Board(std::move(open)), std::move(shapes)).Solve();
}

std::optional<Hint> HintSolver::Find(const HintBoard& board) {
    const bool anyInTray = std::any_of(board.pieces.begin(), board.pieces.end(),
                                       [](const HintBoard::Piece& p) { return !p.placedOn; });
    // Past this check at least one shape goes to the solver, so `order.front()` below is valid.
    if (!anyInTray) {
        return std::nullopt;
    }
    std::vector<std::size_t> order;
    if (const auto solution = SolveAround(board, std::nullopt, order)) {
        Hint hint;
        hint.kind = Hint::Kind::Place;
        hint.piece = order.front();
        hint.placement = solution->front();
        hint.cells = board.pieces[hint.piece].shape.CellsAt(hint.placement);
        return hint;
    }
    std::optional<std::size_t> firstPlaced;
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
        if (!board.pieces[i].placedOn) {
            continue;
        }
        if (!firstPlaced) {
            firstPlaced = i;
        }
        // Each try frees just this piece and keeps the others. If 0 and 2 are placed, 0 is tried
        // alone, then 2 alone.
        if (SolveAround(board, i, order)) {
            return Hint{Hint::Kind::TakeBack, i, {}, {}};
        }
    }
    if (firstPlaced) {
        // No single removal is enough, so start with the first placed piece; a later hint can go
        // on from there.
        return Hint{Hint::Kind::TakeBack, *firstPlaced, {}, {}};
    }
    return std::nullopt;
}

}  // namespace game
