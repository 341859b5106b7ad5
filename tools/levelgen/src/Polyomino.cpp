/*
 * Compares and lists cell shapes by reducing them to sorted lists that start at the origin.
 * Normalised removes the shift and the order of the cells; the other functions build on it, trying
 * the four quarter turns where orientation must not matter. Nothing is kept between calls.
 */
#include "tools/levelgen/src/Polyomino.h"

#include <algorithm>
#include <set>

namespace levelgen {

// Sorting makes equal shapes equal as vectors, whatever order their cells came in. Repeated cells
// are kept, so callers pass each cell once.
std::vector<GridCell> Polyomino::Normalised(const std::vector<GridCell>& cells) {
    if (cells.empty()) {
        return {};
    }
    int minX = cells.front().x;
    int minY = cells.front().y;
    for (const GridCell c : cells) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
    }
    std::vector<GridCell> out;
    for (const GridCell c : cells) {
        out.push_back({c.x - minX, c.y - minY});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Taking the smallest of the four turns gives one representative: a lying and a standing domino
// end up with the same key. Mirrored shapes keep separate keys unless a turn maps one onto the
// other.
std::vector<GridCell> Polyomino::OneSidedKey(const std::vector<GridCell>& cells) {
    std::vector<GridCell> best;
    for (int turns = 0; turns < 4; ++turns) {
        std::vector<GridCell> turned;
        for (const GridCell c : cells) {
            turned.push_back(TurnClockwise(c, turns));
        }
        turned = Normalised(turned);
        if (best.empty() || turned < best) {
            best = turned;
        }
    }
    return best;
}

// Grows shapes one cell at a time. Each layer holds the shapes of one size with their turns kept
// apart, and only the result is reduced to keys. For maxCells = 2 the single cell grows into two
// dominoes that share a key, so two shapes come back; below 1 the result is empty.
std::vector<std::vector<GridCell>> Polyomino::AllOneSided(int maxCells) {
    std::set<std::vector<GridCell>> fixed{{GridCell{0, 0}}};
    std::set<std::vector<GridCell>> keys;
    std::set<std::vector<GridCell>> layer = fixed;
    for (int size = 1; size <= maxCells && !layer.empty(); ++size) {
        std::set<std::vector<GridCell>> next;
        for (const auto& shape : layer) {
            keys.insert(OneSidedKey(shape));
            if (size == maxCells) {
                continue;
            }
            for (const GridCell c : shape) {
                for (const GridCell step :
                     {GridCell{1, 0}, GridCell{-1, 0}, GridCell{0, 1}, GridCell{0, -1}}) {
                    const GridCell added = c + step;
                    if (std::find(shape.begin(), shape.end(), added) != shape.end()) {
                        continue;
                    }
                    std::vector<GridCell> grown = shape;
                    grown.push_back(added);
                    // Normalising lets the set drop the same shape reached from different starting
                    // cells.
                    next.insert(Normalised(grown));
                }
            }
        }
        layer = std::move(next);
    }
    std::vector<std::vector<GridCell>> out(keys.begin(), keys.end());
    // A stable sort keeps the set's order within each size, so the list is the same on every run.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return out;
}

// Symmetric shapes can match at several turns and the smallest is returned, so a square always
// gives 0.
std::optional<int> Polyomino::TurnsBetween(const std::vector<GridCell>& from,
                                           const std::vector<GridCell>& to) {
    const std::vector<GridCell> target = Normalised(to);
    for (int turns = 0; turns < 4; ++turns) {
        std::vector<GridCell> turned;
        for (const GridCell c : from) {
            turned.push_back(TurnClockwise(c, turns));
        }
        if (Normalised(turned) == target) {
            return turns;
        }
    }
    return std::nullopt;
}

// Cells (0,0), (1,0) and (0,1) give "#./##". The binary search needs the sorted order that
// Normalised leaves.
std::string Polyomino::Picture(const std::vector<GridCell>& cells) {
    const std::vector<GridCell> shape = Normalised(cells);
    int width = 0;
    int height = 0;
    for (const GridCell c : shape) {
        width = std::max(width, c.x + 1);
        height = std::max(height, c.y + 1);
    }
    std::string out;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            out += std::binary_search(shape.begin(), shape.end(), GridCell{x, y}) ? '#' : '.';
        }
        if (y > 0) {
            out += '/';
        }
    }
    return out;
}

}  // namespace levelgen
