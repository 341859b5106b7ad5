#include "engine/data/Resources.h"

#include <algorithm>
#include <fstream>

#include "engine/core/EngineError.h"

namespace eng {

namespace {

std::string LastPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Resources::Resources(std::filesystem::path root, std::size_t keptPictureBytes)
    : root_(std::move(root)), keepLimit_(keptPictureBytes) {}

std::string Resources::Describe(const std::string& pathWithExtension) const {
    for (auto it = packages_.rbegin(); it != packages_.rend(); ++it) {
        if (it->second.contains(pathWithExtension)) {
            return it->first + ":" + pathWithExtension;
        }
    }
    return (root_ / pathWithExtension).string();
}

bool Resources::InPackage(const std::string& pathWithExtension) const {
    return std::any_of(packages_.begin(), packages_.end(), [&](const auto& package) {
        return package.second.contains(pathWithExtension);
    });
}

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
    std::ifstream in(root_ / relative, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // One read of the whole file: byte by byte costs more than the decoding.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::nullopt;
    }
    return bytes;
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
        if (auto live = it->second.lock()) {
            KeepRecent(live);
            return live;
        }
    }
    auto bytes = ReadBytes(path + ".png");
    if (!bytes) {
        return nullptr;
    }
    const std::string file = path + ".png";
    auto sprite =
        Sprite::Deferred(std::move(*bytes), LastPart(path), InPackage(file) ? std::string() : file);
    sprites_[path] = sprite;
    KeepRecent(sprite);
    return sprite;
}

void Resources::KeepRecent(const std::shared_ptr<const Sprite>& sprite) {
    if (const auto it = std::find(recent_.begin(), recent_.end(), sprite); it != recent_.end()) {
        recent_.splice(recent_.begin(), recent_, it);
        return;
    }
    recent_.push_front(sprite);
    keptBytes_ += sprite->decodedBytes();
    while (keptBytes_ > keepLimit_ && recent_.size() > 1) {
        keptBytes_ -= recent_.back()->decodedBytes();
        recent_.pop_back();
    }
    // Forget the paths of pictures nobody holds any more.
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.expired(); });
}

void Resources::Prefetch(const std::vector<std::string>& picturePaths) {
    for (const std::string& path : picturePaths) {
        try {
            if (const auto sprite = LoadSprite(path)) {
                sprite->pixels();
            }
        } catch (const EngineError&) {
            // Drawing reports a broken picture when it is used.
        }
    }
}

void Resources::QueuePrefetch(const std::vector<std::string>& picturePaths) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    std::vector<std::string> toFetch;
    for (const std::string& path : picturePaths) {
        if (prefetchHook_ && !InPackage(path + ".png")) {
            toFetch.push_back(path + ".png");
            continue;
        }
        try {
            sprites.push_back(LoadSprite(path));
        } catch (const EngineError&) {
            // Drawing reports a broken picture when it is used.
        }
    }
    decoder_.Queue(std::move(sprites));
    if (!toFetch.empty()) {
        prefetchHook_(toFetch);
    }
}

bool Resources::DecodeQueued(std::chrono::microseconds budget) {
    return decoder_.DecodeSome(budget);
}

std::vector<std::string> Resources::PicturesUnder(const std::string& folder) const {
    std::set<std::string> found;
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    for (const auto& [name, files] : packages_) {
        for (const auto& [path, bytes] : files) {
            if (path.starts_with(prefix) && path.ends_with(".png")) {
                found.insert(path.substr(0, path.size() - 4));
            }
        }
    }
    if (lister_) {
        for (const std::string& file : lister_(prefix)) {
            if (file.starts_with(prefix) && file.ends_with(".png")) {
                found.insert(file.substr(0, file.size() - 4));
            }
        }
        return {found.begin(), found.end()};
    }
    std::error_code ec;
    const std::filesystem::path dir = root_ / prefix;
    if (prefix.find("..") == std::string::npos && std::filesystem::is_directory(dir, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
            if (entry.is_regular_file(ec) && entry.path().extension() == ".png") {
                auto relative = std::filesystem::relative(entry.path(), root_, ec).generic_string();
                found.insert(relative.substr(0, relative.size() - 4));
            }
        }
    }
    return {found.begin(), found.end()};
}

std::size_t Resources::livePictures() const {
    return static_cast<std::size_t>(
        std::count_if(sprites_.begin(), sprites_.end(),
                      [](const auto& entry) { return !entry.second.expired(); }));
}

std::shared_ptr<const AudioClip> Resources::LoadClip(const std::string& path) {
    if (const auto it = clips_.find(path); it != clips_.end()) {
        if (auto live = it->second.lock()) {
            return live;
        }
    }
    std::shared_ptr<const AudioClip> clip;
    std::string file;
    try {
        if (auto mp3 = ReadBytes(file = path + ".mp3")) {
            clip = AudioClip::Mp3(std::move(*mp3), LastPart(path));
        } else if (auto wav = ReadBytes(file = path + ".wav")) {
            clip = AudioClip::DeferredWav(std::move(*wav), LastPart(path));
        } else {
            return nullptr;
        }
    } catch (const EngineError& e) {
        throw EngineError(Describe(file) + ": " + e.what());
    }
    std::erase_if(clips_, [](const auto& entry) { return entry.second.expired(); });
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> Resources::LoadClipOrSilence(const std::string& path, Log& log) {
    std::string problem;
    try {
        if (auto clip = LoadClip(path)) {
            return clip;
        }
        problem = "no sound file " + Describe(path + ".mp3") + " or .wav";
    } catch (const EngineError& e) {
        problem = e.what();
    }
    if (silencedClips_.insert(path).second) {
        log.Error("sound: " + problem + "; the game plays silently in its place");
    }
    return nullptr;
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
    // What is loaded from now on may come from the package; what is held stays as it is.
    sprites_.clear();
    recent_.clear();
    keptBytes_ = 0;
    clips_.clear();
    templates_.clear();
    silencedClips_.clear();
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
