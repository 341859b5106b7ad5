/*
 * Routes a download request to the loader call for its kind and folds the differing results into
 * one variant, with std::monostate for nothing loaded. A handle's first request creates its
 * loader, and later ones reuse it. The work runs in a coroutine that holds the handle itself.
 */
#include "game/content/DownloadHandle.h"

namespace game {
namespace {

// A missing picture, clip or package is "nothing" to the caller, not an empty pointer.
template <class T>
DownloadedResource Deliver(std::shared_ptr<const T> loaded) {
    if (!loaded) {
        return std::monostate{};
    }
    return loaded;
}

}  // namespace

// Only the returned pointer owns the new handle, since s_Instance is weak.
std::shared_ptr<DownloadHandle> DownloadHandle::Instance(eng::World& world) {
    auto handle = std::make_shared<DownloadHandle>(world);
    s_Instance = handle;
    return handle;
}

eng::Task<DownloadedResource> DownloadHandle::StartAsyncResources(
    std::string _targetUrl, downloadType kind,
    OnResourceDownloadedEventHandler OnDownloadCompleted) {
    if (!loader_) {
        loader_ = std::make_shared<AsyncResourceLoader>(world_);
        if (OnDownloadCompleted) {
            loader_->AddResourceLoadingCompleted(std::move(OnDownloadCompleted));
        }
    }
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the handle.
    return Download(shared_from_this(), std::move(_targetUrl), kind);
}

// Static with self taken by value, so the suspended coroutine keeps the handle, and with it
// loader_, alive even if the caller has dropped its pointer.
eng::Task<DownloadedResource> DownloadHandle::Download(std::shared_ptr<DownloadHandle> self,
                                                       std::string url, downloadType kind) {
    AsyncResourceLoader& loader = *self->loader_;
    switch (kind) {
        case downloadType::assetsBundle:
            co_return Deliver(co_await loader.LoadBundle(std::move(url)));
        case downloadType::texture2D:
            co_return Deliver(co_await loader.LoadTexture2D(std::move(url)));
        case downloadType::handle: {
            std::optional<std::string> text = co_await loader.LoadHandle(std::move(url));
            if (!text) {
                co_return std::monostate{};
            }
            co_return std::move(*text);
        }
        case downloadType::audio:
            co_return Deliver(co_await loader.LoadAudio(std::move(url), AudioType::WAV));
    }
    // Reached only by a kind that matches no case above.
    co_return std::monostate{};
}

}  // namespace game
