/*
 * Brings up a level without going through the menu. The steps depend on each other: the GameStage
 * holder must exist before its level number is set, and the layout is parsed before the level
 * screen that uses it opens.
 */
#include "game/dev/LevelLauncher.h"

#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void LevelLauncher::OpenLevel(eng::World& world, int level) {
    auto camera = world.Find("Main Camera");
    if (!camera) {
        camera = world.CreateObject("Main Camera");
        world.DontDestroyOnLoad(camera.Get());
    }
    if (!camera->GetComponent<GameStage>()) {
        camera->AddComponent<GameStage>();
    }
    // Unlike GameStage, this one is not created on demand: it has to come with the start-up scene.
    if (!MapManager::instance) {
        throw eng::EngineError("--level: the start-up scene has no MapManager");
    }
    GameStage::instance->Level = level;
    MapManager::instance->StartLoadTestConfigAsset(level);
    MapManager::instance->AudioClose();
    auto& ui = Singleton<UIManager>::Instance();
    // Closes the open screens first, so that the level screen does not share the display with the
    // menu.
    ui.CloseAll();
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    ui.Open(pad ? ScreenNames::kLevelUIIPAD : ScreenNames::kLevelUI);
}

}  // namespace game
