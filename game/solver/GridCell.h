#pragma once

#include <compare>

namespace game {

// One square of the board grid. Grid x runs to the right and y upwards, one step per cell.
struct GridCell {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(GridCell, GridCell) = default;
    friend constexpr auto operator<=>(GridCell, GridCell) = default;

    constexpr GridCell operator+(GridCell other) const { return {x + other.x, y + other.y}; }
    constexpr GridCell operator-(GridCell other) const { return {x - other.x, y - other.y}; }
};

// Turns a cell about the origin by the given number of clockwise quarter turns (any integer,
// negative turns go anticlockwise). One clockwise quarter turn maps (x, y) to (y, -x).
constexpr GridCell TurnClockwise(GridCell cell, int turns) {
    const int quarter = ((turns % 4) + 4) % 4;
    for (int i = 0; i < quarter; ++i) {
        cell = {cell.y, -cell.x};
    }
    return cell;
}

}  // namespace game
