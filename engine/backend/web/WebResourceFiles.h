#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The game's resource files in the browser: each is fetched from the page's server the first
// time it is asked for (the start screen's first, a level's pictures when the level opens) and
// kept by the resource cache after that. Paths are relative to the resources folder.
class WebResourceFiles {
  public:
    std::optional<std::vector<std::uint8_t>> Read(const std::string& relative) const;
};

}  // namespace eng
