#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/content/AsyncResourceLoader.h"
#include "game/content/DownloadedResource.h"
#include "game/content/downloadType.h"

namespace eng {
class World;
}

namespace game {

// One entry point for downloads of every kind: a URL, a kind and a completion callback.
class DownloadHandle : public std::enable_shared_from_this<DownloadHandle> {
  public:
    // The handle made last. It never counts as alive: Instance always makes a new handle, so every
    // download started through it has its own loader, request and callback.
    static inline std::weak_ptr<DownloadHandle> s_Instance;

    static std::shared_ptr<DownloadHandle> Instance(eng::World& world);

    explicit DownloadHandle(eng::World& world) : world_(world) {}

    // The loaded text, picture, package or clip; nothing for a kind outside downloadType or a
    // failed text or package download. A failed picture or sound download fails the call. Only
    // the callback given with a handle's first download is subscribed.
    eng::Task<DownloadedResource> StartAsyncResources(
        std::string _targetUrl, downloadType kind,
        OnResourceDownloadedEventHandler OnDownloadCompleted);

    const std::shared_ptr<AsyncResourceLoader>& loader() const { return loader_; }

  private:
    static eng::Task<DownloadedResource> Download(std::shared_ptr<DownloadHandle> self,
                                                  std::string url, downloadType kind);

    eng::World& world_;
    std::shared_ptr<AsyncResourceLoader> loader_;
};

}  // namespace game
