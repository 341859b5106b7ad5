#pragma once

#include <string>

namespace levelgen {

// Levels first to last, both included.
struct LevelRange {
    int first = 1;
    int last = 80;

    // "3" or "1-3"; throws std::invalid_argument.
    static LevelRange Parse(const std::string& text);
    bool Contains(int level) const { return level >= first && level <= last; }
};

}  // namespace levelgen
