#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources;

// A named set of resources that arrives from outside (a download) and is mounted over the game's
// resources folder. The layout is described in docs/formats.md, "Resource packages":
//
//   "SFPKG001" | index size (uint32, little endian) | JSON index | entry bytes, back to back
//
// Everything is checked before use: the bounds, the paths (relative, inside the resources root,
// one of the known data kinds) and the sizes. A package is data only: pictures, sounds, texts.
class ResourcePackage {
  public:
    static constexpr std::string_view kMagic = "SFPKG001";
    static constexpr std::size_t kHeaderBytes = 12;  // magic + index size
    static constexpr std::size_t kMaxPackageBytes = 64u << 20;
    static constexpr std::size_t kMaxIndexBytes = 1u << 20;
    static constexpr std::size_t kMaxEntryBytes = 16u << 20;
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxPathBytes = 200;

    using Files = std::map<std::string, std::vector<std::uint8_t>>;

    // Reads and checks a whole package; raises an EngineError naming the package, and the entry
    // and what is wrong with it where one is at fault. `name` becomes the package's name.
    static ResourcePackage Parse(std::span<const std::uint8_t> bytes, std::string name);

    // Why an entry cannot be in a package (a path outside the rules, an unknown kind, contents
    // that are not of the kind the extension says, too large), or nothing when it can.
    static std::optional<std::string> EntryProblem(std::string_view path,
                                                   std::span<const std::uint8_t> bytes);

    const std::string& name() const { return name_; }
    // Paths with extension, "Config/LevelConfig.json", as Resources looks them up.
    const Files& files() const { return files_; }
    bool Contains(const std::string& path) const { return files_.contains(path); }
    std::size_t Size() const { return files_.size(); }

    // Makes the entries loadable through `resources`, over what its folder holds.
    void Mount(Resources& resources) const;

  private:
    ResourcePackage(std::string name, Files files)
        : name_(std::move(name)), files_(std::move(files)) {}

    std::string name_;
    Files files_;
};

}  // namespace eng
