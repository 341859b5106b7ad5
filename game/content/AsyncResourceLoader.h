#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/AudioClip.h"
#include "engine/data/ResourcePackage.h"
#include "engine/data/Sprite.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/WebRequests.h"
#include "game/content/AudioType.h"
#include "game/content/DownloadedResource.h"

namespace eng {
class Log;
class World;
}  // namespace eng

namespace game {

// Loads one resource from a URL per operation, through the World's web requests, and tells the
// ResourceLoadingCompleted handlers of every success before the awaiting caller continues.
// Failures: a text or a package yields an empty result (a package's error is logged); a picture
// or a sound logs the error and fails the operation. Make it with std::make_shared: a running
// operation keeps its loader alive.
class AsyncResourceLoader : public std::enable_shared_from_this<AsyncResourceLoader> {
  public:
    using HandlerId = std::uint64_t;

    // A package request gives up after this long; the other kinds keep the engine's timeouts.
    static constexpr double kPackageTimeoutSeconds = 4.0;

    // The longest answer each kind may have; a longer one ends the download as failed before it
    // fills the memory. Texts are configuration documents of a few kilobytes.
    static constexpr std::size_t kMaxTextBytes = 256u << 10;
    static constexpr std::size_t kMaxPictureBytes = 16u << 20;
    static constexpr std::size_t kMaxSoundBytes = 16u << 20;
    static constexpr std::size_t kMaxPackageBytes = eng::ResourcePackage::kMaxPackageBytes;

    explicit AsyncResourceLoader(eng::World& world);

    eng::Task<std::shared_ptr<const eng::Sprite>> LoadTexture2D(std::string resourceInfo);
    // The downloaded text; empty when the download failed.
    eng::Task<std::optional<std::string>> LoadHandle(std::string resourceInfo);
    // The package, checked; empty when the download failed or the package was refused.
    eng::Task<std::shared_ptr<const eng::ResourcePackage>> LoadBundle(std::string resourceInfo);
    eng::Task<std::shared_ptr<const eng::AudioClip>> LoadAudio(std::string resourceInfo,
                                                               AudioType audiotype);

    // The progress (0 to 1) of the request started last while it is in progress; -1 otherwise.
    float DownloadProgress() const;

    HandlerId AddResourceLoadingCompleted(OnResourceDownloadedEventHandler handler);
    void RemoveResourceLoadingCompleted(HandlerId id);

    bool isProgressing() const { return isProgressing_; }
    eng::RequestId requestCache() const { return requestCache_; }

  private:
    static eng::Task<std::shared_ptr<const eng::Sprite>> TextureOperation(
        std::shared_ptr<AsyncResourceLoader> self, std::string url);
    static eng::Task<std::optional<std::string>> TextOperation(
        std::shared_ptr<AsyncResourceLoader> self, std::string url);
    static eng::Task<std::shared_ptr<const eng::ResourcePackage>> PackageOperation(
        std::shared_ptr<AsyncResourceLoader> self, std::string url);
    static eng::Task<std::shared_ptr<const eng::AudioClip>> AudioOperation(
        std::shared_ptr<AsyncResourceLoader> self, std::string url);

    eng::Pending<eng::HttpResponse> Begin(eng::HttpRequest request);
    void Succeeded(const DownloadedResource& content, const std::string& name);
    [[noreturn]] void FailOperation(const std::string& kind, const std::string& url,
                                    const std::string& error);

    eng::WebRequests& requests_;
    eng::Log& log_;
    bool isProgressing_ = false;
    eng::RequestId requestCache_ = eng::kNoRequest;
    std::vector<std::pair<HandlerId, OnResourceDownloadedEventHandler>> handlers_;
    HandlerId nextHandler_ = 1;
};

// The name a downloaded resource gets: the URL's last path part without its extension
// ("http://host/Texture/Cat.png?v=2" gives "Cat").
std::string ResourceNameFromUrl(const std::string& url);

}  // namespace game
