#pragma once

// What starting a level costs, wherever it is started from: the level buttons and the loss
// panel's retry are checked against the same table.
struct LevelFeeCase {
    const char* name;
    int level;
    bool won;
    int energy;
    int energyAfter;
    bool starts;
};

inline constexpr LevelFeeCase kLevelFeeCases[] = {
    {"level 1 is free", 1, false, 0, 0, true},
    {"a won level is free", 3, true, 0, 0, true},
    {"a new level costs 5", 2, false, 30, 25, true},
    {"exactly 5 leaves 0", 2, false, 5, 0, true},
    {"4 is not enough", 2, false, 4, 4, false},
    {"and neither is less", 12, false, 0, 0, false},
};
