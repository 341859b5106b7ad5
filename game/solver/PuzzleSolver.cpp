/*
 * Finds ways to place all the pieces on the free cells by depth-first search. GroupPieces merges
 * interchangeable pieces into types, CoverSearch places types cell by cell, and Report turns the
 * choices back into one placement per original piece. Swapping two interchangeable pieces
 * therefore does not count as another solution. Solve stops the search at the first covering and
 * CountSolutions at its limit, while IsSolution checks a given answer without searching.
 */
#include "game/solver/PuzzleSolver.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

namespace game {
namespace {

// Cells of one orientation relative to its first cell in scan order (lowest row, then leftmost),
// so that the search can put that cell on the first open board cell.
using Offsets = std::vector<GridCell>;

// How one piece reaches an orientation: its quarter turns, and the step from the orientation's
// first cell to the pivot.
struct MemberOrientation {
    int turns = 0;
    GridCell pivotFromAnchor;
};

// Pieces with the same set of orientations are interchangeable during the search.
struct PieceType {
    // Sorted, as it is copied from a set; Choice::orientation indexes this list.
    std::vector<Offsets> orientations;
    std::vector<std::size_t> members;
    // Runs parallel to `members`. Pieces of one type can need different turns or have different
    // pivots for the same offsets, so each keeps its own map.
    std::vector<std::map<Offsets, MemberOrientation>> memberOrientations;
};

// Compares rows first, unlike GridCell's own order, which compares x first. It has to agree with
// the row-by-row layout of CoverSearch::Index.
bool ScanLess(GridCell a, GridCell b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

std::map<Offsets, MemberOrientation> OrientationsOf(const PieceShape& piece, bool allowTurns) {
    std::map<Offsets, MemberOrientation> result;
    const int turnCount = allowTurns ? 4 : 1;
    for (int turns = 0; turns < turnCount; ++turns) {
        std::vector<GridCell> cells = piece.TurnedCells(turns);
        std::sort(cells.begin(), cells.end(), ScanLess);
        const GridCell anchor = cells.front();
        Offsets offsets;
        for (const GridCell cell : cells) {
            offsets.push_back(cell - anchor);
        }
        // The pivot is at (0, 0), so minus the anchor is the step to it. Turns that give equal
        // offsets keep the first entry: the domino (0, 0), (1, 0) has two orientations, since turn
        // 2 repeats turn 0 and turn 3 repeats turn 1. For turn 1 the anchor is (0, -1) and the
        // step to the pivot is (0, 1).
        result.try_emplace(offsets, MemberOrientation{turns, GridCell{} - anchor});
    }
    return result;
}

std::vector<PieceType> GroupPieces(const std::vector<PieceShape>& pieces, bool allowTurns) {
    std::vector<PieceType> types;
    std::map<std::set<Offsets>, std::size_t> typeByKey;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto orientations = OrientationsOf(pieces[i], allowTurns);
        std::set<Offsets> key;
        for (const auto& [offsets, unused] : orientations) {
            key.insert(offsets);
        }
        // types.size() is the index the new type gets if the key has not been seen before.
        auto [it, isNew] = typeByKey.try_emplace(key, types.size());
        if (isNew) {
            PieceType type;
            type.orientations.assign(key.begin(), key.end());
            types.push_back(std::move(type));
        }
        PieceType& type = types[it->second];
        type.members.push_back(i);
        type.memberOrientations.push_back(std::move(orientations));
    }
    return types;
}

// Depth-first search that always covers the first open cell in scan order, or, while the board
// has cells to spare, leaves it empty.
class CoverSearch {
  public:
    CoverSearch(const Board& board, const std::vector<PieceShape>& pieces, bool allowTurns)
        : types_(GroupPieces(pieces, allowTurns)), pieceCount_(pieces.size()) {
        std::size_t pieceCells = 0;
        for (const PieceShape& piece : pieces) {
            pieceCells += piece.Size();
        }
        const auto& cells = board.FreeCells();
        if (cells.empty() || pieceCells > cells.size()) {
            // Having no pieces is solvable even on an empty board; pieces that need more cells
            // than are free are not. In both cases Run returns before it touches the grid, which
            // stays unbuilt here.
            possible_ = pieceCells == 0;
            return;
        }
        // The number of free cells a full placement leaves empty: 10 free cells and 8 piece cells
        // give 2.
        spare_ = cells.size() - pieceCells;
        origin_ = cells.front();
        GridCell high = cells.front();
        for (const GridCell cell : cells) {
            // Finds the bounding box, whose lowest corner becomes local (0, 0). Free cells (2, 5)
            // and (4, 6) give origin (2, 5), width 3 and height 2, so (4, 6) becomes local (2, 1)
            // at index 5.
            origin_ = {std::min(origin_.x, cell.x), std::min(origin_.y, cell.y)};
            high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
        }
        width_ = high.x - origin_.x + 1;
        height_ = high.y - origin_.y + 1;
        // Box cells that are not free stay 0, the same value as covered cells, so the search needs
        // no separate obstacle test.
        open_.assign(static_cast<std::size_t>(width_ * height_), 0);
        visit_.assign(open_.size(), 0);
        for (const GridCell cell : cells) {
            open_[Index(cell - origin_)] = 1;
        }
        for (const PieceType& type : types_) {
            remaining_.push_back(type.members.size());
        }
    }

    // Calls onSolution for every covering until it returns false.
    void Run(const std::function<bool(const Solution&)>& onSolution) {
        onSolution_ = &onSolution;
        stopped_ = false;
        if (!possible_) {
            return;
        }
        if (pieceCount_ == 0) {
            onSolution(Solution{});
            return;
        }
        Step(0, pieceCount_);
    }

  private:
    struct Choice {
        std::size_t type;
        std::size_t orientation;
        GridCell anchor;
    };

    std::size_t Index(GridCell local) const {
        return static_cast<std::size_t>(local.y * width_ + local.x);
    }
    // The bounds come before the array read because an x equal to width_ would index the first
    // cell of the next row.
    bool IsOpen(GridCell local) const {
        return local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_ &&
               open_[Index(local)] != 0;
    }

    bool Fits(GridCell anchor, const Offsets& offsets) const {
        return std::all_of(offsets.begin(), offsets.end(),
                           [&](GridCell offset) { return IsOpen(anchor + offset); });
    }
    void Mark(GridCell anchor, const Offsets& offsets, std::uint8_t value) {
        for (const GridCell offset : offsets) {
            open_[Index(anchor + offset)] = value;
        }
    }

    // Orientations of a type have equal cell counts, so the first one is enough. SIZE_MAX means no
    // piece is left.
    std::size_t SmallestRemaining() const {
        std::size_t smallest = SIZE_MAX;
        for (std::size_t t = 0; t < types_.size(); ++t) {
            if (remaining_[t] > 0) {
                smallest = std::min(smallest, types_[t].orientations.front().size());
            }
        }
        return smallest;
    }

    // Size of the open region around start, counting no further than cap.
    std::size_t RegionSize(GridCell start, std::size_t cap) {
        // A new stamp outdates the marks of earlier fills without clearing visit_. The first stamp
        // is 1, so the initial zeros read as unvisited.
        ++stamp_;
        std::vector<GridCell> stack{start};
        visit_[Index(start)] = stamp_;
        std::size_t size = 0;
        while (!stack.empty() && size < cap) {
            const GridCell cell = stack.back();
            stack.pop_back();
            ++size;
            for (const GridCell step :
                 {GridCell{1, 0}, GridCell{-1, 0}, GridCell{0, 1}, GridCell{0, -1}}) {
                const GridCell next = cell + step;
                if (IsOpen(next) && visit_[Index(next)] != stamp_) {
                    visit_[Index(next)] = stamp_;
                    stack.push_back(next);
                }
            }
        }
        return size;
    }

    // With no spare cells left, every open pocket next to the piece just placed must be able to
    // take at least the smallest remaining piece.
    bool LeavesDeadPocket(GridCell anchor, const Offsets& offsets) {
        // While cells may stay empty, a pocket too small for a piece is not yet a dead end.
        if (spare_ > 0) {
            return false;
        }
        const std::size_t smallest = SmallestRemaining();
        // A one-cell piece fits in whatever pocket remains, and with no pieces left there is
        // nothing to fit. Otherwise, if the smallest piece has 3 cells, a pocket of 2 rejects the
        // placement.
        if (smallest <= 1 || smallest == SIZE_MAX) {
            return false;
        }
        for (const GridCell offset : offsets) {
            for (const GridCell step :
                 {GridCell{1, 0}, GridCell{-1, 0}, GridCell{0, 1}, GridCell{0, -1}}) {
                const GridCell next = anchor + offset + step;
                if (IsOpen(next) && RegionSize(next, smallest) < smallest) {
                    return true;
                }
            }
        }
        return false;
    }

    void Report() {
        Solution solution(pieceCount_);
        std::vector<std::size_t> used(types_.size(), 0);
        for (const Choice& choice : choices_) {
            const PieceType& type = types_[choice.type];
            // The nth use of a type goes to its nth member, which fixes one assignment among
            // interchangeable pieces.
            const std::size_t member = used[choice.type]++;
            const MemberOrientation& orientation =
                type.memberOrientations[member].at(type.orientations[choice.orientation]);
            // Goes from local anchor to board pivot: anchor (1, 0), origin (2, 5) and pivot step
            // (0, 1) give (3, 6).
            solution[type.members[member]] = {choice.anchor + origin_ + orientation.pivotFromAnchor,
                                              orientation.turns};
        }
        stopped_ = !(*onSolution_)(solution);
    }

    // Cells with an index below `from` are settled: blocked, covered or left empty. On return,
    // open_, remaining_, spare_ and choices_ are as they were on entry, which the caller's next
    // attempt relies on.
    void Step(std::size_t from, std::size_t piecesLeft) {
        if (piecesLeft == 0) {
            Report();
            return;
        }
        while (from < open_.size() && open_[from] == 0) {
            ++from;
        }
        if (from >= open_.size()) {
            return;
        }
        // The inverse of Index: with width 3, index 5 is (2, 1).
        const GridCell anchor{static_cast<int>(from % static_cast<std::size_t>(width_)),
                              static_cast<int>(from / static_cast<std::size_t>(width_))};
        // A piece covering this cell must do so with its own first cell, since its other cells
        // come later in scan order and the earlier board cells are settled. Looping over types
        // rather than pieces avoids repeating equal coverings.
        for (std::size_t t = 0; t < types_.size() && !stopped_; ++t) {
            if (remaining_[t] == 0) {
                continue;
            }
            const auto& orientations = types_[t].orientations;
            for (std::size_t o = 0; o < orientations.size() && !stopped_; ++o) {
                if (!Fits(anchor, orientations[o])) {
                    continue;
                }
                Mark(anchor, orientations[o], 0);
                --remaining_[t];
                // The test needs the piece already marked and taken off remaining_, so both are
                // undone below whether or not it passes.
                if (!LeavesDeadPocket(anchor, orientations[o])) {
                    choices_.push_back({t, o, anchor});
                    Step(from + 1, piecesLeft - 1);
                    choices_.pop_back();
                }
                ++remaining_[t];
                Mark(anchor, orientations[o], 1);
            }
        }
        // Leaving the cell empty is tried after the placements. It uses up one spare cell; once
        // none remain, the pocket test starts to prune.
        if (spare_ > 0 && !stopped_) {
            open_[from] = 0;
            --spare_;
            Step(from + 1, piecesLeft);
            ++spare_;
            open_[from] = 1;
        }
    }

    std::vector<PieceType> types_;
    std::size_t pieceCount_ = 0;
    // Unplaced members per type, indexed like types_.
    std::vector<std::size_t> remaining_;
    // 1 for a free cell not yet covered or given up, otherwise 0, stored row by row.
    std::vector<std::uint8_t> open_;
    std::vector<std::uint32_t> visit_;
    std::uint32_t stamp_ = 0;
    // The placements on the current search path, used as a stack.
    std::vector<Choice> choices_;
    GridCell origin_;
    int width_ = 0;
    int height_ = 0;
    std::size_t spare_ = 0;
    bool possible_ = true;
    bool stopped_ = false;
    const std::function<bool(const Solution&)>* onSolution_ = nullptr;
};

}  // namespace

PuzzleSolver::PuzzleSolver(Board board, std::vector<PieceShape> pieces, SolveOptions options)
    : board_(std::move(board)), pieces_(std::move(pieces)), options_(options) {}

std::optional<Solution> PuzzleSolver::Solve() const {
    std::optional<Solution> found;
    CoverSearch search(board_, pieces_, options_.allowTurns);
    search.Run([&](const Solution& solution) {
        // Returning false ends the search; without a covering `found` stays empty.
        found = solution;
        return false;
    });
    return found;
}

std::size_t PuzzleSolver::CountSolutions(std::size_t limit) const {
    std::size_t count = 0;
    // The callback counts before it compares, so a limit of 0 would otherwise yield 1. With a
    // limit of 2 the second covering stops the search.
    if (limit == 0) {
        return 0;
    }
    CoverSearch search(board_, pieces_, options_.allowTurns);
    search.Run([&](const Solution&) { return ++count < limit; });
    return count;
}

// Expects placements in the order of the pieces and accepts free cells left uncovered.
bool PuzzleSolver::IsSolution(const Solution& solution) const {
    if (solution.size() != pieces_.size()) {
        return false;
    }
    std::set<GridCell> covered;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const int turns = solution[i].turns;
        if (turns < 0 || turns > 3 || (!options_.allowTurns && turns != 0)) {
            return false;
        }
        for (const GridCell cell : pieces_[i].CellsAt(solution[i])) {
            // Rejects cells off the board or blocked, and a failed insert means two pieces
            // overlap.
            if (!board_.IsFree(cell) || !covered.insert(cell).second) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace game
