/*
 * Stores a piece as offsets from its pivot and works out the cells it covers for a turn count and
 * a board position. FromCells validates its input, so the shape it returns has at least one cell
 * and contains (0, 0).
 */
#include "game/solver/PieceShape.h"

#include <algorithm>
#include <stdexcept>

namespace game {

PieceShape PieceShape::FromCells(const std::vector<GridCell>& cells, GridCell pivot) {
    if (cells.empty()) {
        throw std::invalid_argument("a piece needs at least one cell");
    }
    std::vector<GridCell> relative;
    relative.reserve(cells.size());
    for (const GridCell cell : cells) {
        relative.push_back(cell - pivot);
    }
    // Sorting puts repeated cells side by side for adjacent_find and gives binary_search the order
    // it needs.
    std::sort(relative.begin(), relative.end());
    if (std::adjacent_find(relative.begin(), relative.end()) != relative.end()) {
        throw std::invalid_argument("a piece lists the same cell twice");
    }
    if (!std::binary_search(relative.begin(), relative.end(), GridCell{0, 0})) {
        throw std::invalid_argument("the pivot of a piece must be one of its cells");
    }
    return PieceShape(std::move(relative));
}

std::vector<GridCell> PieceShape::TurnedCells(int turns) const {
    std::vector<GridCell> turned;
    turned.reserve(cells_.size());
    for (const GridCell cell : cells_) {
        turned.push_back(TurnClockwise(cell, turns));
    }
    // Turning upsets the order: (0, 0), (1, 0) becomes (0, 0), (0, -1) after one turn.
    std::sort(turned.begin(), turned.end());
    return turned;
}

std::vector<GridCell> PieceShape::CellsAt(const Placement& placement) const {
    std::vector<GridCell> placed = TurnedCells(placement.turns);
    // Shifting all cells by the same amount keeps them sorted, so no second sort is needed.
    for (GridCell& cell : placed) {
        cell = cell + placement.pivot;
    }
    return placed;
}

}  // namespace game
