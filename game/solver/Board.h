#pragma once

#include <cstddef>
#include <vector>

#include "game/solver/GridCell.h"

namespace game {

// The cells a piece may cover: the board's blocks that no obstacle lies on.
class Board {
  public:
    Board() = default;
    // Repeated cells count once.
    explicit Board(std::vector<GridCell> freeCells);

    bool IsFree(GridCell cell) const;
    // Sorted, without repeats.
    const std::vector<GridCell>& FreeCells() const { return free_; }
    std::size_t FreeCount() const { return free_.size(); }

  private:
    std::vector<GridCell> free_;
};

}  // namespace game
