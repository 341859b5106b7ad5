#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Builds the bytes of a resource package (the format ResourcePackage reads). Entries are checked
// by the same rules as when a package is read, so a writer never makes a package the game would
// refuse.
class ResourcePackageWriter {
  public:
    // Raises an EngineError naming the path when the entry breaks a rule or is there already.
    ResourcePackageWriter& Add(std::string path, std::vector<std::uint8_t> bytes);
    ResourcePackageWriter& Add(std::string path, const std::string& text);

    // Raises an EngineError when the whole would exceed the package limits.
    std::vector<std::uint8_t> Write() const;

  private:
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries_;
};

}  // namespace eng
