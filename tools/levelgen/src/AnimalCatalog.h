#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/levelgen/src/AnimalDesign.h"

namespace levelgen {

// Every animal of the game. Together their pieces are every one-sided shape of one to five
// cells; a few small shapes have a second animal.
class AnimalCatalog {
  public:
    static std::vector<AnimalDesign> All();
    static std::optional<AnimalDesign> Find(std::string_view name);
};

}  // namespace levelgen
