#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/levelgen/src/AnimalDesign.h"
#include "tools/levelgen/src/LevelPlan.h"
#include "tools/levelgen/src/SolverNames.h"

namespace levelgen {

// Designs the levels: a board per level whose free blocks the level's pieces cover exactly,
// harder level by level (more pieces, larger and less regular boards, more obstacles). Each
// level depends only on the seed and its number.
class LevelDesigner {
  public:
    static constexpr int kMaxColumns = 10;
    static constexpr int kMaxRows = 9;

    LevelDesigner(std::uint64_t seed, std::vector<AnimalDesign> animals);

    // Throws std::runtime_error when no board could be made for the level.
    LevelPlan Design(int level) const;

  private:
    LevelPlan Handmade(int level) const;
    std::string AnimalFor(const std::vector<GridCell>& cells, const std::string& featured,
                          std::uint64_t pick) const;

    std::uint64_t seed_;
    std::vector<AnimalDesign> animals_;
    std::map<std::vector<GridCell>, std::vector<std::string>> animalsByShape_;
};

}  // namespace levelgen
