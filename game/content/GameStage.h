#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/content/DownloadedResource.h"
#include "game/content/GameStageData.h"

namespace game {

// The current level number and the stage table, shared by the whole game.
class GameStage : public eng::Behaviour {
  public:
    static inline eng::Ref<GameStage> instance;  // the first one that woke

    std::string_view TypeName() const override { return "GameStage"; }

    void Awake() override;
    void StarLoadConfig();
    void InitData(std::string json);
    void StartAnimalCollect();
    void InitDataAnimalCollect(const std::string& json);
    void OnDownAnimalCollectConfigCompleted(const DownloadedResource& sender,
                                            const ResourceLoadCompletedEventArgs& args);

    // The record of the current level; raises when Level addresses none (0 or past the end).
    const GameStageData& CurrentRecord() const;

    std::string StageUrl;
    Response<GameStageData> gameStageData;
    std::map<std::string, GameStageData> StageList;
    int SelectButtonMessage = 0;
    int Level = 0;
    std::map<std::string, std::string> AnimalCollectConfig;
};

}  // namespace game
