/*
 * Downloads sprites, texts, packages and sounds, one coroutine per request. Each public Load
 * method hands its work to a static operation, which starts the request through Begin, checks the
 * response, decodes the bytes where the kind needs it and reports through Succeeded before it
 * returns the result. The progress fields and the handler list are shared by all operations of a
 * loader, so the progress follows the request begun last.
 */
#include "game/content/AsyncResourceLoader.h"

#include <algorithm>
#include <span>

#include "engine/core/EngineError.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PictureCheck.h"
#include "engine/net/Send.h"

namespace game {
namespace {

// The span only borrows the bytes, so the body must outlive its use; the operations keep the
// response in a local variable while they decode.
std::span<const std::uint8_t> BytesOf(const std::string& body) {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

eng::HttpRequest GetUpTo(const std::string& url, std::size_t maxBodyBytes) {
    eng::HttpRequest request = eng::HttpRequest::Get(url);
    request.maxBodyBytes = maxBodyBytes;
    return request;
}

}  // namespace

AsyncResourceLoader::AsyncResourceLoader(eng::World& world)
    : requests_(world.Service<eng::WebRequests>()), log_(world.log()) {}

eng::Task<std::shared_ptr<const eng::Sprite>> AsyncResourceLoader::LoadTexture2D(
    std::string resourceInfo) {
    // The operation is static and takes the loader as a parameter, because a coroutine keeps its
    // parameters in its own frame: the shared pointer there holds the loader until the operation
    // is over. shared_from_this throws when no shared_ptr owns the loader.
    return TextureOperation(shared_from_this(), std::move(resourceInfo));
}

eng::Task<std::optional<std::string>> AsyncResourceLoader::LoadHandle(std::string resourceInfo) {
    return TextOperation(shared_from_this(), std::move(resourceInfo));
}

eng::Task<std::shared_ptr<const eng::ResourcePackage>> AsyncResourceLoader::LoadBundle(
    std::string resourceInfo) {
    return PackageOperation(shared_from_this(), std::move(resourceInfo));
}

eng::Task<std::shared_ptr<const eng::AudioClip>> AsyncResourceLoader::LoadAudio(
    std::string resourceInfo, AudioType /*audiotype: WAV is the only one*/) {
    return AudioOperation(shared_from_this(), std::move(resourceInfo));
}

eng::Task<std::shared_ptr<const eng::Sprite>> AsyncResourceLoader::TextureOperation(
    std::shared_ptr<AsyncResourceLoader> self, std::string url) {
    const eng::HttpResponse response = co_await self->Begin(GetUpTo(url, kMaxPictureBytes));
    if (!response.Succeeded()) {
        self->FailOperation("picture", url, response.error);
    }
    // Runs on the raw bytes before Sprite::Decode, so a picture with a reported problem is never
    // decoded.
    if (const auto problem = eng::PictureProblem(BytesOf(response.body))) {
        self->FailOperation("picture", url, *problem);
    }
    std::shared_ptr<const eng::Sprite> sprite;
    try {
        sprite = eng::Sprite::Decode(BytesOf(response.body), ResourceNameFromUrl(url));
    } catch (const eng::EngineError& e) {
        self->FailOperation("picture", url, e.what());
    }
    self->Succeeded(sprite, sprite->name());
    co_return sprite;
}

eng::Task<std::optional<std::string>> AsyncResourceLoader::TextOperation(
    std::shared_ptr<AsyncResourceLoader> self, std::string url) {
    eng::HttpResponse response = co_await self->Begin(GetUpTo(url, kMaxTextBytes));
    if (!response.Succeeded()) {
        co_return std::nullopt;  // the caller has its own copy to fall back on
    }
    // A text has no name of its own, so handlers get the text itself as the name. It is moved out
    // only after they have returned, since they still read it.
    self->Succeeded(response.body, response.body);
    co_return std::move(response.body);
}

eng::Task<std::shared_ptr<const eng::ResourcePackage>> AsyncResourceLoader::PackageOperation(
    std::shared_ptr<AsyncResourceLoader> self, std::string url) {
    eng::HttpRequest request = GetUpTo(url, kMaxPackageBytes);
    request.timeoutSeconds = kPackageTimeoutSeconds;
    const eng::HttpResponse response = co_await self->Begin(std::move(request));
    if (!response.Succeeded()) {
        self->log_.Error(response.error);
        self->requestCache_ = eng::kNoRequest;
        co_return nullptr;
    }
    std::shared_ptr<const eng::ResourcePackage> package;
    try {
        package = std::make_shared<const eng::ResourcePackage>(
            eng::ResourcePackage::Parse(BytesOf(response.body), ResourceNameFromUrl(url)));
    } catch (const eng::EngineError& e) {
        // A package that fails its checks is never used, exactly like one that did not arrive.
        self->log_.Error(std::string(e.what()) + " (from " + url + ")");
        // Without a remembered request DownloadProgress gives -1 again; isProgressing_ is cleared
        // only by Succeeded.
        self->requestCache_ = eng::kNoRequest;
        co_return nullptr;
    }
    self->Succeeded(package, package->name());
    co_return package;
}

eng::Task<std::shared_ptr<const eng::AudioClip>> AsyncResourceLoader::AudioOperation(
    std::shared_ptr<AsyncResourceLoader> self, std::string url) {
    const eng::HttpResponse response = co_await self->Begin(GetUpTo(url, kMaxSoundBytes));
    if (!response.Succeeded()) {
        self->FailOperation("sound", url, response.error);
    }
    std::shared_ptr<const eng::AudioClip> clip;
    try {
        clip = eng::AudioClip::DecodeWav(BytesOf(response.body), ResourceNameFromUrl(url));
    } catch (const eng::EngineError& e) {
        self->FailOperation("sound", url, e.what());
    }
    self->Succeeded(clip, clip->name());
    co_return clip;
}

// Send reports the new request's id through started, so the id can be stored only after the call.
// The returned answer is what the operations await.
eng::Pending<eng::HttpResponse> AsyncResourceLoader::Begin(eng::HttpRequest request) {
    eng::RequestId started = eng::kNoRequest;
    auto answer = eng::Send(requests_, std::move(request), started);
    requestCache_ = started;
    isProgressing_ = true;
    return answer;
}

void AsyncResourceLoader::Succeeded(const DownloadedResource& content, const std::string& name) {
    // Cleared before the handlers run, so one that asks for DownloadProgress gets -1. A handler
    // removed by another during this loop is still called, because the loop walks the copy.
    isProgressing_ = false;
    const ResourceLoadCompletedEventArgs args(name);
    const auto handlers = handlers_;  // a handler may add or remove handlers
    for (const auto& [id, handler] : handlers) {
        handler(content, args);
    }
}

// Never returns, so the operations may use the response or the decoded object after their checks
// without another test. The error is logged first and then thrown with the kind and the URL added.
void AsyncResourceLoader::FailOperation(const std::string& kind, const std::string& url,
                                        const std::string& error) {
    log_.Error(error);
    throw eng::EngineError("the " + kind + " download of " + url + " failed: " + error);
}

float AsyncResourceLoader::DownloadProgress() const {
    if (!isProgressing_ || requestCache_ == eng::kNoRequest) {
        return -1.0f;
    }
    return requests_.Progress(requestCache_);
}

AsyncResourceLoader::HandlerId AsyncResourceLoader::AddResourceLoadingCompleted(
    OnResourceDownloadedEventHandler handler) {
    // Ids count up and are not reused, so removing one that is already gone does nothing and
    // cannot hit a later handler.
    const HandlerId id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void AsyncResourceLoader::RemoveResourceLoadingCompleted(HandlerId id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

std::string ResourceNameFromUrl(const std::string& url) {
    std::string_view path(url);
    // The query and fragment go first, because they may contain slashes and dots too:
    // "a/Cat.png?from=x/y.z" must give "Cat", not "y".
    if (const auto end = path.find_first_of("?#"); end != std::string_view::npos) {
        path = path.substr(0, end);
    }
    if (const auto slash = path.find_last_of('/'); slash != std::string_view::npos) {
        path = path.substr(slash + 1);
    }
    // Only the last extension is cut, so "Cat.tar.gz" gives "Cat.tar". A dot in first place is no
    // extension: ".png" stays whole.
    if (const auto dot = path.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
        path = path.substr(0, dot);
    }
    // A URL that ends in a slash leaves nothing after it, and the whole URL then serves as the
    // name.
    return std::string(path.empty() ? std::string_view(url) : path);
}

}  // namespace game
