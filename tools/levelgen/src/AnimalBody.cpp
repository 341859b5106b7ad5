/*
 * Turns the text rows of a design into grid cells with a face, a tail and a pivot, and throws
 * std::invalid_argument on an unknown mark or a missing face. Of gathers the cells and picks the
 * pivot with the same whole-number distance that IsMostCentral tests, and Shape later builds the
 * piece from those stored cells and that pivot.
 */
#include "tools/levelgen/src/AnimalBody.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace levelgen {

AnimalBody AnimalBody::Of(const AnimalDesign& entry) {
    AnimalBody body;
    body.rows = static_cast<int>(entry.rows.size());
    bool hasFace = false;
    bool hasTail = false;
    std::vector<GridCell> others;
    for (int r = 0; r < body.rows; ++r) {
        const std::string& row = entry.rows[static_cast<std::size_t>(r)];
        body.columns = std::max(body.columns, static_cast<int>(row.size()));
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            // The first row gets the highest y: with three rows, r = 0 gives y = 2 and r = 2 gives
            // y = 0.
            const GridCell cell{x, body.rows - 1 - r};
            if (c == '.') {
                continue;
            }
            if (c != 'F' && c != 'T' && c != '#') {
                throw std::invalid_argument(entry.name + ": unknown cell mark '" +
                                            std::string(1, c) + "'");
            }
            if (c == 'F') {
                body.face = cell;
                hasFace = true;
            } else {
                others.push_back(cell);
            }
            if (c == 'T') {
                body.tail = cell;
                hasTail = true;
            }
        }
    }
    if (!hasFace) {
        throw std::invalid_argument(entry.name + ": no face cell 'F'");
    }
    if (!hasTail) {
        body.tail = body.face;
    }
    // The face goes first, so the list is not empty for MostCentral and the face wins a tie for
    // pivot.
    body.cells.push_back(body.face);
    body.cells.insert(body.cells.end(), others.begin(), others.end());
    body.pivot = MostCentral(body.cells);
    return body;
}

bool AnimalBody::Has(GridCell cell) const {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

namespace {

// Squared distance from the centre of mass, in units of 1 / n to stay in whole numbers.
int Spread(const std::vector<GridCell>& cells, GridCell cell) {
    const int n = static_cast<int>(cells.size());
    GridCell sum;
    for (const GridCell c : cells) {
        sum = sum + c;
    }
    // Multiplying by n avoids dividing the sum: for x values 0, 1 and 3, n is 3 and the sum 4, so
    // dx is -4, -1 and 5, and the middle cell is nearest.
    const int dx = n * cell.x - sum.x;
    const int dy = n * cell.y - sum.y;
    return dx * dx + dy * dy;
}

}  // namespace

// Needs at least one cell. The strict comparison keeps the earliest of equally central cells, so
// list order decides ties.
GridCell AnimalBody::MostCentral(const std::vector<GridCell>& cells) {
    GridCell best = cells.front();
    for (const GridCell c : cells) {
        if (Spread(cells, c) < Spread(cells, best)) {
            best = c;
        }
    }
    return best;
}

// Ties pass: in a two-cell piece both cells qualify, though MostCentral returns just the first.
bool AnimalBody::IsMostCentral(const std::vector<GridCell>& cells, GridCell cell) {
    return std::none_of(cells.begin(), cells.end(),
                        [&](GridCell c) { return Spread(cells, c) < Spread(cells, cell); });
}

PieceShape AnimalBody::Shape() const {
    return PieceShape::FromCells(cells, pivot);
}

}  // namespace levelgen
