#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/src/LevelRange.h"

namespace levelgen {

struct VerifyReport {
    int levelsChecked = 0;
    std::vector<std::string> problems;  // each names the file and the element

    bool Ok() const { return problems.empty(); }
};

// Checks shipped content against what the game relies on: layouts that parse, the naming of
// blocks and obstacles, pictures of the right sizes, positions on the board grid, stage records
// whose animals exist as proper piece templates, and levels that can be solved.
class ContentVerifier {
  public:
    // All levels of Config/LevelConfig, or only those in `levels`.
    static VerifyReport Verify(const std::filesystem::path& root,
                               const std::optional<LevelRange>& levels = std::nullopt);
};

}  // namespace levelgen
