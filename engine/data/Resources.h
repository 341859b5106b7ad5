#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Sprite.h"
#include "engine/data/Template.h"

namespace eng {

// The game's own resources folder, addressed by paths without extension ("Config/Stage",
// "Prefabs/UI/StartUI", "Texture/MapLevel/3/Background"). Loaded things are cached, so a second
// load of the same path costs nothing. Resource packages can be mounted over the folder: a path
// found in a package wins.
class Resources {
  public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // Text of a .json or .txt resource; empty when there is none.
    std::optional<std::string> LoadText(const std::string& path);
    // A .png resource; null when there is none. A file that is not a picture raises.
    std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
    // A .wav resource; null when there is none.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
    // A .json object tree; null when there is none. A file that is not JSON raises, naming the
    // file and the line.
    std::shared_ptr<const Template> LoadTemplate(const std::string& path);

    // The same, raising an EngineError naming the path when the resource is missing.
    std::string RequireText(const std::string& path);
    std::shared_ptr<const Sprite> RequireSprite(const std::string& path);
    std::shared_ptr<const AudioClip> RequireClip(const std::string& path);
    std::shared_ptr<const Template> RequireTemplate(const std::string& path);

    // Reads a file of the folder by its relative path (with extension); nothing when missing.
    using FileReader =
        std::function<std::optional<std::vector<std::uint8_t>>(const std::string& relative)>;
    // Replaces reading from the folder on disk (the browser fetches the files from its server).
    void SetFileReader(FileReader reader) { reader_ = std::move(reader); }

    // Resources held in memory under their paths (with extension), consulted before the folder.
    void Mount(std::string packageName, std::map<std::string, std::vector<std::uint8_t>> files);

  private:
    std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& pathWithExtension);

    std::filesystem::path root_;
    FileReader reader_;
    std::vector<std::pair<std::string, std::map<std::string, std::vector<std::uint8_t>>>> packages_;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<const Template>> templates_;
};

// Parses JSON text; a syntax error raises an EngineError with the source name and line.
Json ParseJson(const std::string& text, const std::string& sourceName);

}  // namespace eng
