#include "game/content/MapManager.h"

#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/content/GameStage.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

const char* LevelScreen() {
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    return pad ? ScreenNames::kLevelUIIPAD : ScreenNames::kLevelUI;
}

}  // namespace

std::string MapManager::LayoutPath(int id) {
    const std::string n = std::to_string(id);
    return "Texture/MapLevel/" + n + "/Js" + n;
}

void MapManager::Awake() {
    if (!instance) {
        instance = SelfRef<MapManager>();
    }
    world().DontDestroyOnLoad(gameObject());
}

void MapManager::StartLoadTestConfigAsset(int id) {
    const std::string path = LayoutPath(id);
    const auto text = world().Service<eng::Resources>().LoadText(path);
    if (!text) {
        throw eng::EngineError("no layout for level " + std::to_string(id) + " (" + path + ")");
    }
    try {
        ParsingContent(*text);
    } catch (const std::exception& e) {
        // Name the file, so the broken level can be found.
        throw eng::EngineError(path + ".json: " + e.what());
    }
}

void MapManager::ParsingContent(const std::string& data) {
    FurnitureList.Clear();
    const eng::Json root = eng::Json::parse(data);
    if (!root.is_object() || !root.contains("skins") || !root["skins"].is_object()) {
        throw eng::EngineError("the layout has no \"skins\" object");
    }
    const eng::Json& skins = root["skins"];
    if (!skins.contains("default") || !skins["default"].is_object()) {
        throw eng::EngineError("the layout has no \"skins\".\"default\" object");
    }
    for (const auto& [slot, attachments] : skins["default"].items()) {
        if (!attachments.is_object()) {
            throw eng::EngineError("layout slot \"" + slot + "\" is not a JSON object");
        }
        for (const auto& [attachment, members] : attachments.items()) {
            FurnitureItemData item(members, slot);
            if (!item.Parent.empty()) {
                FurnitureChilds[item.Parent].push_back(std::move(item));
            } else {
                FurnitureList.Add(std::move(item));
            }
        }
    }
}

void MapManager::Next() {
    // The number moves on only once the next layout has parsed: a level that cannot open leaves
    // the one being played as it was.
    const int next = GameStage::instance->Level + 1;
    StartLoadTestConfigAsset(next);
    GameStage::instance->Level = next;
    Singleton<UIManager>::Instance().Close(LevelScreen());
    Invoke("NextGame", 0.2);
}

void MapManager::Replay() {
    StartLoadTestConfigAsset(GameStage::instance->Level);
    Singleton<UIManager>::Instance().Close(LevelScreen());
    Invoke("NextGame", 0.2);
}

void MapManager::NextGame() {
    Singleton<UIManager>::Instance().Open(LevelScreen());
}

void MapManager::AudioClose() {
    if (auto music = GetComponent<eng::AudioSource>()) {
        music->Stop();
    }
}

void MapManager::AudioPlay() {
    if (auto music = GetComponent<eng::AudioSource>()) {
        music->Play();
    }
}

}  // namespace game
