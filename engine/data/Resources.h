#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/data/AudioClip.h"
#include "engine/data/PicturePrefetcher.h"
#include "engine/data/Sprite.h"
#include "engine/data/Template.h"

namespace eng {

// The game's own resources folder, addressed by paths without extension ("Config/Stage",
// "Prefabs/UI/StartUI", "Texture/MapLevel/3/Background"). Resource packages can be mounted over
// the folder: a path found in a package wins.
//
// Pictures and sounds are shared while anything holds them: a second load of a path in use costs
// nothing, and one no longer used is freed with its texture when the screen or level that used
// it goes. The pictures used last stay held up to `keptPictureBytes` (decoded size), so screens
// that come back often do not decode again. Templates, and data parsed from text resources
// (LoadParsed), are kept for the whole run.
class Resources {
  public:
    static constexpr std::size_t kKeptPictureBytes = 8u << 20;

    explicit Resources(std::filesystem::path root,
                       std::size_t keptPictureBytes = kKeptPictureBytes);

    const std::filesystem::path& root() const { return root_; }

    // Text of a .json or .txt resource; empty when there is none.
    std::optional<std::string> LoadText(const std::string& path);
    // A .png resource; null when there is none. A file that is not a picture raises. Its pixels
    // are decoded when first drawn.
    std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
    // Loads and decodes pictures now (the next level's, while the player looks at a win), and
    // keeps them among the recently used; missing or broken ones are skipped.
    void Prefetch(const std::vector<std::string>& picturePaths);
    // The same without waiting: the files are read and decoded by the picture decoder's thread
    // (or, without threads, by DecodeQueued between frames). The pictures are held, decoded,
    // until they are loaded or DropPrefetched is called.
    void QueuePrefetch(const std::vector<std::string>& picturePaths);
    // Lets go of prefetched pictures nobody loaded (a level readied and then not opened), also
    // of those still being decoded.
    void DropPrefetched();
    // Decodes queued pictures (and does queued parsing) on this thread until `budget` has
    // passed; true while more wait.
    bool DecodeQueued(std::chrono::microseconds budget);
    // Hands prefetched pictures that are decoded and have no texture yet to `upload`, smallest
    // first, each only when what it likely costs (learnt from the uploads before) fits in
    // `timeLeft`, so their level's first frame finds them made and no frame runs long for them;
    // `evenOneTooLong` sends the first one all the same (one too large for any frame goes in a
    // quiet one rather than in its level's first). True while some wait for more room. An upload
    // that gives false (a renderer that makes textures only when drawing) ends it.
    using Uploader = std::function<bool(const Sprite& sprite)>;
    bool UploadPrefetched(const Uploader& upload, std::chrono::microseconds timeLeft,
                          bool evenOneTooLong = false);
    bool decodesInBackground() const { return decoder_.background(); }
    // Blocks until every queued picture is decoded (tests and benchmarks).
    void WaitForPrefetch() { decoder_.Wait(); }
    // The pictures under a folder ("Texture/MapLevel/3"), as paths without extension, from the
    // packages and the folder.
    std::vector<std::string> PicturesUnder(const std::string& folder) const;
    // A .mp3 (music, streamed by the back end) or .wav resource; null when there is none. A file
    // that is not a sound of its kind raises, naming the file.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
    // The same for a sound the game merely decorates with: a missing or unreadable one is logged
    // once, naming the file, and gives null, so the game plays silently in its place.
    std::shared_ptr<const AudioClip> LoadClipOrSilence(const std::string& path, Log& log);
    // A .json object tree; null when there is none. A file that is not JSON raises, naming the
    // file and the line.
    std::shared_ptr<const Template> LoadTemplate(const std::string& path);
    // Reads a template's file now and parses it on the decoder's thread, ready for LoadTemplate.
    void QueueTemplate(const std::string& path);

    // Data made from a text resource (.json, else .txt), once for the run: a skeleton, a level
    // layout. `parse` raises for a broken file; nothing is kept then, so the next load raises
    // alike. Null when there is no such file.
    template <class T>
    using Parser = T (*)(const std::string& text, const std::string& path);
    template <class T>
    std::shared_ptr<const T> LoadParsed(const std::string& path, Parser<T> parse) {
        return std::static_pointer_cast<const T>(
            LoadMade(typeid(T), path, true, [parse, path](const std::string& text) -> Made {
                return std::make_shared<const T>(parse(text, path));
            }));
    }
    // Reads the text now and parses it on the decoder's thread, ready for a LoadParsed of the
    // same path (the next level's data, while its button is held down).
    template <class T>
    void QueueParse(const std::string& path, Parser<T> parse) {
        QueueMade(typeid(T), path, true, [parse, path](const std::string& text) -> Made {
            return std::make_shared<const T>(parse(text, path));
        });
    }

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
    // Lists the folder's files under a folder ("Texture/MapLevel/3/", relative paths with
    // extension) where the folder is not on disk: the browser knows its server's files from a list
    // made with the build.
    using FileLister = std::function<std::vector<std::string>(const std::string& folder)>;
    void SetFileLister(FileLister lister) { lister_ = std::move(lister); }
    // Where files arrive over the network, QueuePrefetch hands the folder's picture files (with
    // extension) here to be fetched and decoded ahead, instead of reading and decoding them now.
    using PrefetchHook = std::function<void(const std::vector<std::string>& files)>;
    void SetPrefetchHook(PrefetchHook hook) { prefetchHook_ = std::move(hook); }

    // Resources held in memory under their paths (with extension), consulted before the folder.
    void Mount(std::string packageName, std::map<std::string, std::vector<std::uint8_t>> files);

    // Pictures held now (in use or recently used) and what the recently used ones take.
    std::size_t livePictures() const;
    std::size_t keptPictureBytes() const { return keptBytes_; }

  private:
    using Made = std::shared_ptr<const void>;
    // Runs on the decoder's thread for queued work: it must hold what it uses by value.
    using Maker = std::function<Made(const std::string& text)>;
    using MadeKey = std::pair<std::type_index, std::string>;

    // A file's bytes when they are at hand (a package, the browser's files), else the file of
    // the folder to read them from; neither when there is no such resource.
    struct FileSource {
        std::optional<std::vector<std::uint8_t>> bytes;
        std::filesystem::path file;
    };
    FileSource Locate(const std::string& pathWithExtension);
    std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& pathWithExtension);
    // The text of `path`.json, or of `path`.txt where `orTxt`.
    std::optional<std::string> ReadText(const std::string& path, bool orTxt);
    Made LoadMade(std::type_index type, const std::string& path, bool orTxt, const Maker& make);
    void QueueMade(std::type_index type, const std::string& path, bool orTxt, Maker make);
    // Where a resource file is, for messages: the package or the folder.
    std::string Describe(const std::string& pathWithExtension) const;
    bool InPackage(const std::string& pathWithExtension) const;
    void KeepRecent(const std::shared_ptr<const Sprite>& sprite);

    std::filesystem::path root_;
    FileReader reader_;
    FileLister lister_;
    PrefetchHook prefetchHook_;
    std::vector<std::pair<std::string, std::map<std::string, std::vector<std::uint8_t>>>> packages_;
    std::map<std::string, std::weak_ptr<const Sprite>> sprites_;
    std::map<std::string, std::weak_ptr<const AudioClip>> clips_;
    std::map<MadeKey, Made> made_;
    // Made on the decoder's thread, not yet taken by a load; `generation_` tells results read
    // before a package was mounted, which are dropped. The lock guards the pictures below too.
    std::mutex readyLock_;
    std::map<MadeKey, Made> ready_;
    int generation_ = 0;
    // Prefetched pictures not yet loaded.
    struct PendingPicture;
    std::map<std::string, std::shared_ptr<PendingPicture>> pendingPictures_;
    // A texture upload's cost per decoded byte; starts at what a slow phone takes.
    static constexpr double kSlowestUploadNanosPerByte = 2.0;
    static constexpr std::size_t kLearnFromBytes = 64u << 10;
    double uploadNanosPerByte_ = 1.0;
    // Most recently used first, with where each one is in the list.
    std::list<std::shared_ptr<const Sprite>> recent_;
    std::unordered_map<const Sprite*, std::list<std::shared_ptr<const Sprite>>::iterator> recentAt_;
    // Paths of pictures nobody holds are forgotten when the table has doubled since the last
    // sweep: a level's hundred loads do not each walk the table.
    std::size_t sweepSpritesAt_ = kFirstSpriteSweep;
    static constexpr std::size_t kFirstSpriteSweep = 64;
    std::size_t keepLimit_;
    std::size_t keptBytes_ = 0;
    std::set<std::string> silencedClips_;
    // Last: its thread stops before the rest goes.
    PicturePrefetcher decoder_;
};

// Parses JSON text; a syntax error raises an EngineError with the source name and line.
Json ParseJson(const std::string& text, const std::string& sourceName);

}  // namespace eng
