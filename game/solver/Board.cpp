/*
 * Holds the free cells sorted and without repeats, the state that the binary search in IsFree
 * depends on.
 */
#include "game/solver/Board.h"

#include <algorithm>

namespace game {

Board::Board(std::vector<GridCell> freeCells) : free_(std::move(freeCells)) {
    std::sort(free_.begin(), free_.end());
    free_.erase(std::unique(free_.begin(), free_.end()), free_.end());
}

bool Board::IsFree(GridCell cell) const {
    return std::binary_search(free_.begin(), free_.end(), cell);
}

}  // namespace game
