/*
 * Loads the stage table when the component wakes and serves the record for the current level from
 * it. Awake reads the text, InitData parses it into gameStageData, and CurrentRecord indexes that
 * list by Level. Level counts from 1 while the list counts from 0.
 */
#include "game/content/GameStage.h"

#include <exception>

#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/content/ResourceLoadCompletedEventArgs.h"

namespace game {
namespace {

constexpr const char* kStagePath = "Config/Stage";

}  // namespace

void GameStage::Awake() {
    // A later instance does not replace the first, but still loads its own table.
    if (!instance) {
        instance = SelfRef<GameStage>();
    }
    StarLoadConfig();
    StartAnimalCollect();
}

void GameStage::StarLoadConfig() {
    InitData(world().Service<eng::Resources>().RequireText(kStagePath));
}

void GameStage::InitData(std::string json) {
    // Empty text asks for the game's own stage file.
    if (json.empty()) {
        json = world().Service<eng::Resources>().RequireText(kStagePath);
    }
    try {
        // The assignment happens only after parsing succeeds, so a failure leaves the previous
        // table in place.
        gameStageData = StageTableFromJson(eng::Json::parse(json));
    } catch (const std::exception& e) {
        // Name the file: the stage table has no other source to fall back on.
        throw eng::EngineError(std::string(kStagePath) + ".json: " + e.what());
    }
}

void GameStage::StartAnimalCollect() {
    InitDataAnimalCollect(
        world().Service<eng::Resources>().LoadText("Config/AnimalCollect").value_or(""));
}

void GameStage::InitDataAnimalCollect(const std::string& /*json*/) {}

void GameStage::OnDownAnimalCollectConfigCompleted(const DownloadedResource& /*sender*/,
                                                   const ResourceLoadCompletedEventArgs& args) {
    world().log().Info("AnimalCollect  config :  Download completed." + args.ResourceName);
}

const GameStageData& GameStage::CurrentRecord() const {
    // Testing for values below 1 first keeps a negative Level out of the unsigned cast. With two
    // records, levels 1 and 2 give indexes 0 and 1, and level 3 raises.
    if (Level < 1 || static_cast<std::size_t>(Level) > gameStageData.list.size()) {
        throw eng::EngineError("level " + std::to_string(Level) + " has no stage record (" +
                               std::to_string(gameStageData.list.size()) + " records)");
    }
    return gameStageData.list[static_cast<std::size_t>(Level) - 1];
}

}  // namespace game
