/*
 * Derives two views of a finished plan: the board of free cells for the solver and the animal
 * counts as text.
 */
#include "tools/levelgen/src/LevelPlan.h"

#include <algorithm>

namespace levelgen {

Board LevelPlan::FreeBoard() const {
    std::vector<GridCell> free;
    for (const GridCell block : blocks) {
        // Obstacles in gaps have onBlock false and take nothing from the board.
        const bool covered = std::any_of(obstacles.begin(), obstacles.end(),
                                         [&](const auto& o) { return o.onBlock && o.at == block; });
        if (!covered) {
            free.push_back(block);
        }
    }
    return Board(std::move(free));
}

std::string LevelPlan::AnimalText() const {
    std::string text;
    for (const auto& [name, count] : animals) {
        if (!text.empty()) {
            text += ',';
        }
        text += name + '*' + std::to_string(count);
    }
    return text;
}

}  // namespace levelgen
