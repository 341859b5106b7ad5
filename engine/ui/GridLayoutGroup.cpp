/*
 * Lays out child rects in a grid of equal cells. ApplyLayout gathers the children that take part,
 * works out how many columns and rows there are from the constraint or from the space, and
 * measures the block of cells in use to align it inside the padding. It then turns each child's
 * index into a column and row and writes its position and size. Nothing is kept between calls, so
 * each call starts again from the current children and settings.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Rounds up for positive counts: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

// How many cells fit along an axis of `available` units.
int FittingCells(float available, float padding, float cell, float spacing) {
    if (cell + spacing <= 0) {
        return INT_MAX;
    }
    // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 units with cells
    // of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps rounding errors from losing a cell
    // that just fits. At least 1 is returned, as the result may become a divisor.
    return std::max(1, static_cast<int>(std::floor((available - padding + spacing + 0.001f) /
                                                   (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::ApplyLayout() {
    const auto* own = dynamic_cast<const RectTransform*>(&transform());
    if (own == nullptr) {
        return;
    }
    std::vector<RectTransform*> cells;
    for (const auto& child : gameObject().children()) {
        // An inactive child takes no cell, so the ones after it move up; the same goes for a child
        // without a RectTransform.
        if (!child->activeSelf()) {
            continue;
        }
        if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) {
            cells.push_back(rt);
        }
    }
    if (cells.empty()) {
        return;
    }
    const int count = static_cast<int>(cells.size());
    const Rect area = own->rect();

    int columns = 0;
    int rows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        // A count of zero or less from the settings is treated as 1.
        columns = std::max(1, constraintCount_);
        rows = CeilDiv(count, columns);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount_);
        columns = CeilDiv(count, rows);
    } else {
        columns = FittingCells(area.width, padding_.left + padding_.right, cellSize_.x, spacing_.x);
        rows = FittingCells(area.height, padding_.top + padding_.bottom, cellSize_.y, spacing_.y);
    }

    // perLine decides where a line wraps, while the used counts describe the block that gets
    // aligned. Three children with five fixed columns wrap at 5 but use 3 columns, so centring
    // ignores the two empty ones.
    int perLine = 0;
    int usedColumns = 0;
    int usedRows = 0;
    if (startAxis_ == Axis::Horizontal) {
        perLine = columns;
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }

    const Vec2 required{
        static_cast<float>(usedColumns) * cellSize_.x +
            static_cast<float>(usedColumns - 1) * spacing_.x,
        static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y};
    // What is left after cells and padding is shared out by alignment: 400 units wide, 320
    // required and no padding leave 80, so a fraction of 0.5 starts at 40. With too little room
    // the surplus is negative and moves the start the other way.
    const float surplusX = area.width - (required.x + padding_.left + padding_.right);
    const float surplusY = area.height - (required.y + padding_.top + padding_.bottom);
    // Measured from the left and from the top edge.
    const float startX = padding_.left + surplusX * HorizontalFraction(childAlignment_);
    const float startY = padding_.top + surplusY * VerticalFractionFromTop(childAlignment_);
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        // With 3 per line, index 5 is column 2, row 1 when filling rows, and column 1, row 2 when
        // filling columns.
        int column = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrored within the used columns, so with 3 of them column 0 becomes 2 and the block
        // itself stays put.
        if (fromRight) {
            column = usedColumns - 1 - column;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        RectTransform& cell = *cells[static_cast<std::size_t>(i)];
        // Position and size are both written, so a child's own size is replaced by the cell size.
        cell.SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Left,
            startX + static_cast<float>(column) * (cellSize_.x + spacing_.x), cellSize_.x);
        cell.SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Top, startY + static_cast<float>(row) * (cellSize_.y + spacing_.y),
            cellSize_.y);
    }
}

}  // namespace eng
