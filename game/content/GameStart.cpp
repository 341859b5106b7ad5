/*
 * Builds two configuration URLs from the "content_host" setting, then starts one coroutine for
 * each. Each coroutine waits for FetchText, which returns a text paired with the name of its
 * source, and hands both to a parsing method. That name reaches the parser's error message,
 * telling a bad download from a bad local copy. Awake must run before Start, because the
 * coroutines read the URLs it sets.
 */
#include "game/content/GameStart.h"

#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Settings.h"
#include "game/content/ConfigDocuments.h"
#include "game/content/DownloadHandle.h"

namespace game {

void GameStart::Awake() {
    if (!instance) {
        instance = SelfRef<GameStart>();
    }
    const std::string host = world().Service<eng::Settings>().Get("content_host");
    // The path constants begin with a slash, so nothing is put between host and path.
    levelConfigUrl = host + kLevelConfigPath;
    mapConfigUrl = host + kMapConfigPath;
}

void GameStart::Start() {
    StartCoroutine(LoadLevelConfig(), "LoadLevelConfig");
    StartCoroutine(LoadMapConfig(), "LoadMapConfig");
}

eng::Task<std::pair<std::string, std::string>> GameStart::FetchText(
    std::string url, std::string localCopy,
    void (GameStart::*callback)(const DownloadedResource&, const ResourceLoadCompletedEventArgs&)) {
    // The callback may outlive this component inside a loader that is still delivering.
    std::weak_ptr<Component> weak = weak_from_this();
    auto onCompleted = [weak, callback](const DownloadedResource& sender,
                                        const ResourceLoadCompletedEventArgs& args) {
        if (auto self = std::static_pointer_cast<GameStart>(weak.lock())) {
            ((*self).*callback)(sender, args);
        }
    };
    // The url is copied, not moved, because it is returned below as the source name. Instance
    // makes a new handle for each call, so this is that handle's first download and the callback
    // gets subscribed.
    DownloadedResource result = co_await DownloadHandle::Instance(world())->StartAsyncResources(
        url, downloadType::handle, std::move(onCompleted));
    if (auto* text = std::get_if<std::string>(&result)) {
        co_return std::pair{std::move(*text), std::move(url)};
    }
    world().log().Info("netConfig is null , load local");
    // The local copy replaces only a text that did not arrive; one that arrives but cannot be
    // parsed raises in the parsing step.
    co_return std::pair{world().Service<eng::Resources>().RequireText(localCopy), localCopy};
}

eng::Task<> GameStart::LoadLevelConfig() {
    const auto [content, source] = co_await FetchText(levelConfigUrl, kLocalLevelConfig,
                                                      &GameStart::OnDownloadConfigCompleted);
    ParsingConfig(content, source);
}

eng::Task<> GameStart::LoadMapConfig() {
    const auto [content, source] =
        co_await FetchText(mapConfigUrl, kLocalMapConfig, &GameStart::OnDownloadMapConfigCompleted);
    ParsingMapConfig(content, source);
}

void GameStart::ParsingConfig(const std::string& content, const std::string& source) {
    // The field is assigned only once the reader has returned, so an error keeps the earlier
    // value.
    maxLevelNum = ReadMaxLevelNum(content, source);
}

void GameStart::ParsingMapConfig(const std::string& content, const std::string& source) {
    mapConfig = ReadMapConfig(content, source);
}

void GameStart::OnDownloadConfigCompleted(const DownloadedResource& /*sender*/,
                                          const ResourceLoadCompletedEventArgs& args) {
    world().log().Info("level  config :  Download completed." + args.ResourceName);
}

void GameStart::OnDownloadMapConfigCompleted(const DownloadedResource& /*sender*/,
                                             const ResourceLoadCompletedEventArgs& args) {
    world().log().Info("Map  config :  Download completed." + args.ResourceName);
}

}  // namespace game
