#include "engine/data/Resources.h"

#include <fstream>
#include <iterator>

#include "engine/core/EngineError.h"

namespace eng {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(
    const std::string& pathWithExtension) {
    for (auto it = packages_.rbegin(); it != packages_.rend(); ++it) {
        if (const auto found = it->second.find(pathWithExtension); found != it->second.end()) {
            return found->second;
        }
    }
    // Resource paths are plain relative names; anything that could leave the folder is refused.
    const std::filesystem::path relative(pathWithExtension);
    if (relative.is_absolute() || pathWithExtension.find("..") != std::string::npos) {
        return std::nullopt;
    }
    if (reader_) {
        return reader_(relative.generic_string());
    }
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    for (const char* ext : {".json", ".txt"}) {
        if (auto bytes = ReadBytes(path + ext)) {
            return std::string(bytes->begin(), bytes->end());
        }
    }
    return std::nullopt;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(const std::string& path) {
    if (const auto it = sprites_.find(path); it != sprites_.end()) {
        return it->second;
    }
    const auto bytes = ReadBytes(path + ".png");
    if (!bytes) {
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    auto sprite =
        Sprite::Decode(*bytes, slash == std::string::npos ? path : path.substr(slash + 1));
    sprites_[path] = sprite;
    return sprite;
}

std::shared_ptr<const AudioClip> Resources::LoadClip(const std::string& path) {
    if (const auto it = clips_.find(path); it != clips_.end()) {
        return it->second;
    }
    const auto bytes = ReadBytes(path + ".wav");
    if (!bytes) {
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    auto clip =
        AudioClip::DecodeWav(*bytes, slash == std::string::npos ? path : path.substr(slash + 1));
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path) {
    if (const auto it = templates_.find(path); it != templates_.end()) {
        return it->second;
    }
    const auto bytes = ReadBytes(path + ".json");
    if (!bytes) {
        return nullptr;
    }
    auto loaded = std::make_shared<Template>();
    loaded->path = path;
    const auto slash = path.find_last_of('/');
    loaded->name = slash == std::string::npos ? path : path.substr(slash + 1);
    loaded->root = ParseJson(std::string(bytes->begin(), bytes->end()), path + ".json");
    if (!loaded->root.is_object()) {
        throw EngineError(path + ".json: a template must be one JSON object");
    }
    templates_[path] = loaded;
    return loaded;
}

std::string Resources::RequireText(const std::string& path) {
    if (auto text = LoadText(path)) {
        return *text;
    }
    throw EngineError("no text resource \"" + path + "\" under " + root_.string());
}

std::shared_ptr<const Sprite> Resources::RequireSprite(const std::string& path) {
    if (auto sprite = LoadSprite(path)) {
        return sprite;
    }
    throw EngineError("no picture \"" + path + "\" under " + root_.string());
}

std::shared_ptr<const AudioClip> Resources::RequireClip(const std::string& path) {
    if (auto clip = LoadClip(path)) {
        return clip;
    }
    throw EngineError("no sound \"" + path + "\" under " + root_.string());
}

std::shared_ptr<const Template> Resources::RequireTemplate(const std::string& path) {
    if (auto t = LoadTemplate(path)) {
        return t;
    }
    throw EngineError("no template \"" + path + "\" under " + root_.string());
}

void Resources::Mount(std::string packageName,
                      std::map<std::string, std::vector<std::uint8_t>> files) {
    packages_.emplace_back(std::move(packageName), std::move(files));
    sprites_.clear();
    clips_.clear();
    templates_.clear();
}

Json ParseJson(const std::string& text, const std::string& sourceName) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        const std::size_t offset = std::min<std::size_t>(e.byte, text.size());
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(
                    text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        throw EngineError(sourceName + ": line " + std::to_string(line) + ": not valid JSON (" +
                          e.what() + ")");
    } catch (const Json::exception& e) {
        // A number too large for a double, and the like.
        throw EngineError(sourceName + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace eng
