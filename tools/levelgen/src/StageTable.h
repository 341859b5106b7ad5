#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelgen/src/LevelPlan.h"

namespace levelgen {

struct StageRecord {
    std::string name;
    std::string map;
    std::string animal;
    std::string obstacle;
};

// Config/Stage: one record per level, record i for level i + 1.
class StageTable {
  public:
    static nlohmann::ordered_json Build(const std::vector<LevelPlan>& plans);
    // Throws std::runtime_error naming what is wrong.
    static std::vector<StageRecord> Parse(std::string_view text);
    // "Dog*2,Cat*1" → {{"Dog", 2}, {"Cat", 1}}, as the level screen splits it. Throws
    // std::runtime_error naming the entry for an entry without "*", a count that is not a whole
    // number or a name given twice.
    static std::vector<std::pair<std::string, int>> SplitAnimals(const std::string& text);
};

}  // namespace levelgen
