#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "game/content/DownloadedResource.h"
#include "game/content/ResourceLoadCompletedEventArgs.h"

namespace game {

// Fetches the level and the map configuration from the content server when the game starts,
// both at once, and falls back to the game's own copies when a download fails.
class GameStart : public eng::Behaviour {
  public:
    static constexpr const char* kLevelConfigPath =
        "/resource/Snugglefill/Resources/LevelConfig.json";
    static constexpr const char* kMapConfigPath = "/resource/Snugglefill/Resources/map.json";
    static constexpr const char* kLocalLevelConfig = "Config/LevelConfig";
    static constexpr const char* kLocalMapConfig = "Config/mapConfig";

    static inline eng::Ref<GameStart> instance;  // the first one that woke

    std::string_view TypeName() const override { return "GameStart"; }

    void Awake() override;
    void Start() override;

    eng::Task<> LoadLevelConfig();
    eng::Task<> LoadMapConfig();
    // Both raise an EngineError for a document they cannot use, leaving the fields as they were.
    void ParsingConfig(const std::string& content, const std::string& source = "LevelConfig.json");
    void ParsingMapConfig(const std::string& content, const std::string& source = "map.json");
    void OnDownloadConfigCompleted(const DownloadedResource& sender,
                                   const ResourceLoadCompletedEventArgs& args);
    void OnDownloadMapConfigCompleted(const DownloadedResource& sender,
                                      const ResourceLoadCompletedEventArgs& args);

    std::string levelConfigUrl;
    std::string mapConfigUrl;
    int maxLevelNum = 0;
    std::map<std::string, eng::Json> mapConfig;

  private:
    // The downloaded text, or the game's own copy (and the line saying so) when there is none.
    eng::Task<std::pair<std::string, std::string>> FetchText(
        std::string url, std::string localCopy,
        void (GameStart::*callback)(const DownloadedResource&,
                                    const ResourceLoadCompletedEventArgs&));
};

}  // namespace game
