/*
 * Turns resource paths into pictures, sounds, texts and parsed templates, looking in mounted
 * packages first and then in the folder or the reader set in its place. Loads go through caches:
 * pictures and clips are remembered weakly, with recent pictures held up to a byte limit, while
 * made data is held until the next mount. Work can be queued ahead for the decoder; a later load
 * picks up its result or does the work itself. The queued work shares `ready_`, `generation_` and
 * `pendingPictures_` with loads under `readyLock_`; the other caches and the package list are used
 * without a lock, so queued work must not touch them.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>

#include "engine/core/EngineError.h"

namespace eng {

namespace {

// "Ships/Red" gives "Red"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Resources::Resources(std::filesystem::path root, std::size_t keptPictureBytes)
    : root_(std::move(root)), keepLimit_(keptPictureBytes) {}

// Searches in the same order as Locate, so a message names the source that was really used:
// "pack:Sounds/Hit.wav" for a package, or the full file path otherwise. It does not check that the
// folder's file exists.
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

namespace {

// Opened at its end so that tellg gives the size. An empty file gives an empty vector, while
// nothing means that it could not be opened or read whole.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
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

}  // namespace

// Decides where a resource comes from without reading the folder's file, so that a caller can
// leave the disk work to another thread. A non-empty `file` in the result means "read this";
// otherwise `bytes` is already the final answer, and nothing in both means not found or refused.
Resources::FileSource Resources::Locate(const std::string& pathWithExtension) {
    // Backwards, so the package mounted last wins over earlier ones with the same path.
    for (auto it = packages_.rbegin(); it != packages_.rend(); ++it) {
        if (const auto found = it->second.find(pathWithExtension); found != it->second.end()) {
            return {found->second, {}};
        }
    }
    // Resource paths are plain relative names; anything that could leave the folder is refused.
    const std::filesystem::path relative(pathWithExtension);
    // The test is on the text, so a name such as "a..b" is refused as well.
    if (relative.is_absolute() || pathWithExtension.find("..") != std::string::npos) {
        return {};
    }
    // A reader replaces the folder completely: when it has nothing, the root is not tried.
    if (reader_) {
        return {reader_(relative.generic_string()), {}};
    }
    return {std::nullopt, root_ / relative};
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(
    const std::string& pathWithExtension) {
    FileSource source = Locate(pathWithExtension);
    if (source.file.empty()) {
        return std::move(source.bytes);
    }
    return ReadFile(source.file);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return ReadText(path, true);
}

// Tries ".json" first, and ".txt" only when `orTxt` is set. An empty file counts as found and
// gives an empty string.
std::optional<std::string> Resources::ReadText(const std::string& path, bool orTxt) {
    for (const char* ext : {".json", ".txt"}) {
        if (auto bytes = ReadBytes(path + ext)) {
            return std::string(bytes->begin(), bytes->end());
        }
        if (!orTxt) {
            break;
        }
    }
    return std::nullopt;
}

// Looks in three places in turn: what was handed out before, what the decoder has finished, and
// last the file itself. A missing file is not remembered, so the next call looks again.
Resources::Made Resources::LoadMade(std::type_index type, const std::string& path, bool orTxt,
                                    const Maker& make) {
    MadeKey key(type, path);
    if (const auto it = made_.find(key); it != made_.end()) {
        return it->second;
    }
    {
        // Moved out of `ready_` into `made_` under the lock, because the decoder's work may be
        // inserting into `ready_` at the same moment. From then on the first lookup answers
        // without locking.
        const std::lock_guard guard(readyLock_);
        if (const auto it = ready_.find(key); it != ready_.end()) {
            Made made = std::move(it->second);
            ready_.erase(it);
            return made_.emplace(std::move(key), std::move(made)).first->second;
        }
    }
    const auto text = ReadText(path, orTxt);
    if (!text) {
        return nullptr;
    }
    // Made here when the queued work has not got to it yet: the same file gives the same data.
    Made made = make(*text);
    return made_.emplace(std::move(key), std::move(made)).first->second;
}

// Reads the text here and leaves only the making to the decoder. The arguments must match those of
// the later LoadMade, since type and path form the key under which it finds the result.
void Resources::QueueMade(std::type_index type, const std::string& path, bool orTxt, Maker make) {
    MadeKey key(type, path);
    if (made_.contains(key)) {
        return;
    }
    int generation = 0;
    {
        const std::lock_guard guard(readyLock_);
        if (ready_.contains(key)) {
            return;
        }
        // Taken before the text is read, to mark which set of packages the text belongs to.
        generation = generation_;
    }
    auto text = ReadText(path, orTxt);
    if (!text) {
        return;
    }
    decoder_.Queue(
        [this, key = std::move(key), text = std::move(*text), make = std::move(make), generation] {
            // Made before taking the lock, so a long parse does not hold up loads.
            Made made = make(text);
            const std::lock_guard guard(readyLock_);
            // Mount raises the generation, so data made from text read before a mount is thrown
            // away here instead of hiding what the new package holds.
            if (generation == generation_) {
                ready_.emplace(key, std::move(made));
            }
        });
}

// A picture queued for prefetching: read and decoded once, by whichever comes first, the
// decoder's thread or a load that needs it now (which then waits for a decoding under way
// rather than doing it again).
struct Resources::PendingPicture {
    std::string path;
    FileSource source;
    std::string origin;                    // the folder's file, for the picture to know
    std::shared_ptr<const Sprite> sprite;  // set: a picture in use already, to decode
    std::exception_ptr problem;            // the file is not a picture
    // Looked at once, as decoding begins; setting it later does not stop work under way.
    std::atomic<bool> dropped = false;
    // Set once Run is through: from then on `sprite` may be read by any thread.
    std::atomic<bool> done = false;
    std::once_flag once;

    // Safe to call from several threads: one decodes and the others wait in call_once until it has
    // finished. `done` is set even when no picture came out, so readers must still test `sprite`.
    void Run() {
        std::call_once(once, [this] {
            Decode();
            done.store(true, std::memory_order_release);
        });
    }

  private:
    void Decode() {
        if (dropped) {
            return;
        }
        try {
            if (!sprite) {
                // A package's or reader's bytes were put in `source` when this was queued; a
                // folder's file is read only now. No bytes leaves `sprite` null, which LoadSprite
                // reports as a missing picture.
                auto bytes = source.file.empty() ? std::move(source.bytes) : ReadFile(source.file);
                if (!bytes) {
                    return;
                }
                sprite = Sprite::Deferred(std::move(*bytes), LastPart(path), origin);
            }
        } catch (...) {
            // Kept rather than thrown, since this may be the decoder's thread; LoadSprite rethrows
            // it to the caller who asked for the picture.
            problem = std::current_exception();
            return;
        }
        try {
            // Called for its effect: it makes the sprite decode and hold its pixels.
            sprite->pixels();
        } catch (const std::exception&) {
            // Drawing reports a picture broken past its header, where it is used.
        }
    }
};

// Returns null when there is no such picture, and throws when the queued work found a file that is
// not one. A sprite still alive is shared, so users of one path get the same object until a mount
// clears the cache.
std::shared_ptr<const Sprite> Resources::LoadSprite(const std::string& path) {
    std::shared_ptr<const Sprite> sprite;
    if (const auto it = sprites_.find(path); it != sprites_.end()) {
        sprite = it->second.lock();
    }
    std::shared_ptr<PendingPicture> pending;
    {
        // A prefetched picture is held until it is loaded; from then on its users hold it.
        const std::lock_guard guard(readyLock_);
        if (const auto it = pendingPictures_.find(path); it != pendingPictures_.end()) {
            // Taken out of the map while locked but run after the lock is released: waiting for a
            // decoding with the lock held would stop other work that needs it.
            pending = std::move(it->second);
            pendingPictures_.erase(it);
        }
    }
    if (sprite && pending) {
        // Loaded before its decoding started: the drawing decodes it.
        pending->dropped = true;
    } else if (pending) {
        pending->Run();
        if (pending->problem) {
            std::rethrow_exception(pending->problem);
        }
        sprite = pending->sprite;
        if (!sprite) {
            return nullptr;
        }
    }
    if (!sprite) {
        auto bytes = ReadBytes(path + ".png");
        if (!bytes) {
            return nullptr;
        }
        const std::string file = path + ".png";
        // A picture from a package gets an empty origin, so it does not claim to come from a file
        // in the folder.
        sprite = Sprite::Deferred(std::move(*bytes), LastPart(path),
                                  InPackage(file) ? std::string() : file);
    }
    // Held weakly here; KeepRecent and the users are what keep it alive. An expired entry for the
    // path is replaced.
    sprites_[path] = sprite;
    KeepRecent(sprite);
    return sprite;
}

// Puts the sprite at the front of the recently used list and lets the oldest go once the decoded
// sizes pass the limit. The raw pointer can serve as key because the list owns the sprite for as
// long as the key exists.
void Resources::KeepRecent(const std::shared_ptr<const Sprite>& sprite) {
    if (const auto it = recentAt_.find(sprite.get()); it != recentAt_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second);
        return;
    }
    recent_.push_front(sprite);
    recentAt_.emplace(sprite.get(), recent_.begin());
    keptBytes_ += sprite->decodedBytes();
    // With a limit of 100 and sprites of 30 and 60 held, 60 the older, adding 50 makes 140; the 60
    // goes and 80 remain. The newest stays even when it alone is over the limit.
    while (keptBytes_ > keepLimit_ && recent_.size() > 1) {
        keptBytes_ -= recent_.back()->decodedBytes();
        // The key comes from the last list element, so it must be erased before that element is
        // popped.
        recentAt_.erase(recent_.back().get());
        recent_.pop_back();
    }
    // Expired entries are swept only when the map has grown to a threshold, which is then set to
    // twice what survived: 300 live entries put the next sweep at 600, or at the fixed minimum if
    // that is higher. This spreads the cost of the scan over many loads.
    if (sprites_.size() >= sweepSpritesAt_) {
        std::erase_if(sprites_, [](const auto& entry) { return entry.second.expired(); });
        sweepSpritesAt_ = std::max(kFirstSpriteSweep, 2 * sprites_.size());
    }
}

// Loads and decodes before returning, unlike QueuePrefetch. Missing pictures are passed over.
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

// Prepares pictures for later loads without decoding them here. With a hook set, those outside the
// packages are gathered and handed to it in one call, extension included, and are not queued here.
void Resources::QueuePrefetch(const std::vector<std::string>& picturePaths) {
    std::vector<std::string> toFetch;
    for (const std::string& path : picturePaths) {
        if (prefetchHook_ && !InPackage(path + ".png")) {
            toFetch.push_back(path + ".png");
            continue;
        }
        auto pending = std::make_shared<PendingPicture>();
        pending->path = path;
        if (const auto it = sprites_.find(path); it != sprites_.end()) {
            pending->sprite = it->second.lock();
        }
        // Drawn already (a texture holds it) or decoded: only kept, so the recently used cannot
        // let it go before its level takes it.
        const bool ready =
            pending->sprite && (pending->sprite->rendererCache || pending->sprite->pixelsHeld());
        // Set before the entry is shared. A ready picture needs no run, and `done` lets
        // UploadPrefetched consider it at once.
        pending->done = ready;
        if (!pending->sprite) {
            // Read on the decoder's thread; a package's bytes are copied now.
            const std::string file = path + ".png";
            pending->source = Locate(file);
            pending->origin = InPackage(file) ? std::string() : file;
            // Neither bytes nor a file to read: the path was refused or the reader had nothing, so
            // there is nothing to queue.
            if (!pending->source.bytes && pending->source.file.empty()) {
                continue;
            }
        }
        {
            const std::lock_guard guard(readyLock_);
            // A path already waiting keeps its first entry and is not queued a second time.
            if (!pendingPictures_.emplace(path, pending).second) {
                continue;
            }
        }
        if (!ready) {
            decoder_.Queue([pending] { pending->Run(); });
        }
    }
    if (!toFetch.empty()) {
        prefetchHook_(toFetch);
    }
}

// Entries are swapped out under the lock and flagged after it. Queued work shares ownership of its
// entry, so it can still run afterwards; it then sees the flag and returns without decoding.
void Resources::DropPrefetched() {
    std::map<std::string, std::shared_ptr<PendingPicture>> dropped;
    {
        const std::lock_guard guard(readyLock_);
        dropped.swap(pendingPictures_);
    }
    for (const auto& [path, pending] : dropped) {
        pending->dropped = true;
    }
}

bool Resources::DecodeQueued(std::chrono::microseconds budget) {
    return decoder_.DecodeSome(budget);
}

// Uploads decoded pictures while their estimated cost fits in the time left. Returns true when one
// was left for lack of time, and false when none is left waiting or `upload` refused. With
// `evenOneTooLong` the first goes ahead regardless, so a picture too large for the time given
// still gets its turn.
bool Resources::UploadPrefetched(const Uploader& upload, std::chrono::microseconds timeLeft,
                                 bool evenOneTooLong) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::shared_ptr<const Sprite>> waiting;
    {
        const std::lock_guard guard(readyLock_);
        for (const auto& [path, picture] : pendingPictures_) {
            // The acquire pairs with the release in Run and makes `sprite` readable here without
            // waiting for the decoder.
            if (!picture->done.load(std::memory_order_acquire) || picture->dropped) {
                continue;
            }
            const std::shared_ptr<const Sprite>& sprite = picture->sprite;
            // Only decoded ones: decoding here would cost the frame what the upload saves.
            if (sprite && !sprite->rendererCache && sprite->pixelsHeld()) {
                // Shared pointers are copied so that the uploads can run without the lock, and the
                // sprites live on even if their entries are dropped meanwhile.
                waiting.push_back(sprite);
            }
        }
    }
    // Small first: many of them fit where one large one would not.
    std::stable_sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) {
        return a->decodedBytes() < b->decodedBytes();
    });
    const auto deadline = Clock::now() + timeLeft;
    bool first = true;
    for (const auto& sprite : waiting) {
        const auto bytes = static_cast<double>(sprite->decodedBytes());
        const auto likely = std::chrono::duration<double, std::nano>(bytes * uploadNanosPerByte_);
        const auto start = Clock::now();
        // At 0.5 ns a byte, 4,000,000 bytes are expected to take 2 ms and need that much left
        // before the deadline. The list is sorted by size, so once one does not fit, the later
        // ones would not either.
        const bool fits = start + std::chrono::duration_cast<Clock::duration>(likely) <= deadline;
        if (!fits && !(first && evenOneTooLong)) {
            return true;
        }
        first = false;
        if (!upload(*sprite)) {
            return false;
        }
        // What uploads cost here, learnt from the large ones (a small one's cost is mostly the
        // call): the next estimates follow the machine. One slow upload (the machine busy
        // elsewhere) must not stop the rest for good.
        if (sprite->decodedBytes() >= kLearnFromBytes) {
            const double took =
                std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            // A moving average: an estimate of 1.0 and a measured 3.0 ns a byte give 0.75 + 0.75 =
            // 1.5, as long as that is below the cap.
            uploadNanosPerByte_ = std::min(kSlowestUploadNanosPerByte,
                                           0.75 * uploadNanosPerByte_ + 0.25 * took / bytes);
        }
    }
    return false;
}

// Lists pictures below a folder as paths without ".png", ready for LoadSprite. The set sorts them
// and names a picture once when both a package and the folder have it.
std::vector<std::string> Resources::PicturesUnder(const std::string& folder) const {
    std::set<std::string> found;
    // The closing slash keeps "Ships" from matching "ShipsOld/Red.png".
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    for (const auto& [name, files] : packages_) {
        for (const auto& [path, bytes] : files) {
            if (path.starts_with(prefix) && path.ends_with(".png")) {
                found.insert(path.substr(0, path.size() - 4));
            }
        }
    }
    // A lister stands in for walking the folder, so the file system is not touched when one is
    // set.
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
    if (!prefix.starts_with('/') && prefix.find("..") == std::string::npos &&
        std::filesystem::is_directory(dir, ec)) {
        // Paths below the folder by their text: working out relative paths from the file system
        // costs a look-up of every part.
        const std::size_t rootLength = dir.generic_string().size() - prefix.size();
        // The error code forms do not throw: a folder that cannot be opened gives no pictures, and
        // a failed step ends the walk with what was found so far.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() == ".png" && it->is_regular_file(ec)) {
                const std::string file = it->path().generic_string();
                found.insert(file.substr(rootLength, file.size() - rootLength - 4));
            }
        }
    }
    return {found.begin(), found.end()};
}

// Counts rather than taking the map's size, because expired entries stay until the next sweep.
std::size_t Resources::livePictures() const {
    return static_cast<std::size_t>(
        std::count_if(sprites_.begin(), sprites_.end(),
                      [](const auto& entry) { return !entry.second.expired(); }));
}

// An ".mp3" is preferred to a ".wav" of the same name. Null means neither exists; a file that
// exists but is refused throws, with its source put in front of the message.
std::shared_ptr<const AudioClip> Resources::LoadClip(const std::string& path) {
    if (const auto it = clips_.find(path); it != clips_.end()) {
        if (auto live = it->second.lock()) {
            return live;
        }
    }
    std::shared_ptr<const AudioClip> clip;
    std::string file;
    try {
        // `file` is assigned inside the call so that the handler below knows which of the two was
        // being read.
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
    // Runs only when a clip was newly loaded, so a lookup that finds a live one costs no scan.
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
    // insert succeeds only the first time for a path, so a sound asked for again and again is
    // logged once. The load itself is still tried on each call.
    if (silencedClips_.insert(path).second) {
        log.Error("sound: " + problem + "; the game plays silently in its place");
    }
    return nullptr;
}

namespace {

// Uses nothing but its arguments, which lets it run on the decoder's thread as well as in a direct
// load.
std::shared_ptr<const void> MakeTemplate(const std::string& path, const std::string& text) {
    auto loaded = std::make_shared<Template>();
    loaded->path = path;
    loaded->name = LastPart(path);
    loaded->root = ParseJson(text, path + ".json");
    if (!loaded->root.is_object()) {
        throw EngineError(path + ".json: a template must be one JSON object");
    }
    return loaded;
}

}  // namespace

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path) {
    // The cast back from the untyped pointer holds because the type is part of the key, and both
    // LoadTemplate and QueueTemplate pair it with MakeTemplate. Passing false limits templates to
    // ".json".
    return std::static_pointer_cast<const Template>(
        LoadMade(typeid(Template), path, false,
                 [path](const std::string& text) { return MakeTemplate(path, text); }));
}

void Resources::QueueTemplate(const std::string& path) {
    QueueMade(typeid(Template), path, false,
              [path](const std::string& text) { return MakeTemplate(path, text); });
}

// The Require functions turn a null result from the matching Load into an EngineError, for callers
// that cannot go on without the resource.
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

// Adds the package with the highest priority and forgets what was cached, since a cached item
// would hide its replacement. Objects that callers already hold stay valid.
void Resources::Mount(std::string packageName,
                      std::map<std::string, std::vector<std::uint8_t>> files) {
    packages_.emplace_back(std::move(packageName), std::move(files));
    // What is loaded from now on may come from the package; what is held stays as it is.
    sprites_.clear();
    recent_.clear();
    recentAt_.clear();
    sweepSpritesAt_ = kFirstSpriteSweep;
    keptBytes_ = 0;
    clips_.clear();
    made_.clear();
    {
        const std::lock_guard guard(readyLock_);
        ready_.clear();
        // Raised under the same lock as the clearing; otherwise work finishing in between could
        // put old data back into `ready_`.
        ++generation_;
    }
    DropPrefetched();
    // A sound that was missing may now exist, and one still missing is reported again.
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
