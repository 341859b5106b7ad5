#pragma once

#include <vector>

#include "tools/levelgen/solver/GridCell.h"
#include "tools/levelgen/solver/PieceShape.h"
#include "tools/levelgen/src/AnimalDesign.h"

namespace levelgen {

// The cells of an animal's piece in its own grid: x to the right and y up from the lower-left
// cell of its bounding box.
struct AnimalBody {
    std::vector<GridCell> cells;  // the face cell first, then top row to bottom, left to right
    GridCell face;
    GridCell tail;
    int columns = 0;
    int rows = 0;

    // Throws std::invalid_argument when the rows do not describe a piece.
    static AnimalBody Of(const AnimalDesign& entry);
    bool Has(GridCell cell) const;
    PieceShape Shape() const;
};

}  // namespace levelgen
