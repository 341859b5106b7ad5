#pragma once

#include <vector>

#include "tools/levelgen/src/AnimalDesign.h"
#include "tools/levelgen/src/SolverNames.h"

namespace levelgen {

// The cells of an animal's piece in its own grid: x to the right and y up from the lower-left
// cell of its bounding box.
struct AnimalBody {
    std::vector<GridCell> cells;  // the face cell first, then top row to bottom, left to right
    GridCell face;
    GridCell tail;
    // The cell the piece is held, turned and snapped by: the most central one, so that a
    // piece picked up anywhere stays under the finger and a turn keeps it in place.
    GridCell pivot;
    int columns = 0;
    int rows = 0;

    // Throws std::invalid_argument when the rows do not describe a piece.
    static AnimalBody Of(const AnimalDesign& entry);
    bool Has(GridCell cell) const;
    // The cell nearest the shape's centre of mass; on a tie the face, else the first in order.
    static GridCell MostCentral(const std::vector<GridCell>& cells);
    // Whether no cell lies nearer the centre of mass than `cell` does.
    static bool IsMostCentral(const std::vector<GridCell>& cells, GridCell cell);
    PieceShape Shape() const;
};

}  // namespace levelgen
