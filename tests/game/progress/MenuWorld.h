#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeAdBridge.h"
#include "GameTestWorld.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSwitches.h"
#include "engine/audio/SilentAudio.h"
#include "engine/backend/local/LocalShareService.h"
#include "engine/data/Settings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/content/RegisterContentComponents.h"
#include "game/content/RegisterDownloadComponents.h"
#include "game/progress/Energy.h"
#include "game/progress/EnergyUI.h"
#include "game/progress/MainUI.h"
#include "game/progress/RegisterProgressComponents.h"
#include "game/progress/RevokeUI.h"

// The menus over the game's own resources: the start-up object, the long-lived Game object
// (MapManager, Energy), "Main Camera", the share service, the stage table holder, and a fake
// advertising bridge with the ad-event monitor, and the menu music behind the player's switches
// on sound that records what played. Phone by default; `tablet` swaps the device; `saved` is a
// settings store of a game run before (a restart) in place of a fresh one.
struct MenuWorld {
    FakeAdBridge ads;  // services outlive the world
    eng::SilentAudio audio;
    eng::AudioSwitches switches{audio};
    GameTestWorld t{SNUGGLEFILL_RESOURCES};
    eng::FixedDevice tabletDevice{"iPad8,1", 1536, 2048, "/tmp"};
    eng::Settings settings;
    std::shared_ptr<eng::LocalShareService> share;
    eng::Ref<eng::AudioSource> music;

    explicit MenuWorld(bool tablet = false, eng::KeyValueStore* saved = nullptr) {
        if (saved != nullptr) {
            t.world.Provide<eng::KeyValueStore>(*saved);
        }
        t.world.Provide<eng::AudioBackend>(switches);
        t.world.Provide(switches);
        if (tablet) {
            t.world.Provide<eng::Device>(tabletDevice);
        }
        settings.Set("share_host", "https://share.example.test");
        settings.Set("store_host", "https://store.example.test");
        settings.Set("store_app_id", "4242");
        t.world.Provide(settings);
        auto& registry = t.world.registry();
        eng::RegisterAnimComponents(registry);
        game::RegisterContentComponents(registry);
        game::RegisterDownloadComponents(registry);
        game::RegisterProgressComponents(registry);
        eng::InstallUi(t.world);
        eng::InstallTweens(t.world);
        share = std::make_shared<eng::LocalShareService>(t.world);
        t.world.AddSystem(share);
        t.world.Provide<eng::ShareService>(*share);

        // The level screens belong to puzzle play: plain stand-ins here.
        const std::string standIn = R"({"name": "Level", "components": [{"type": "UIBase"}]})";
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const char* name : {"LevelUI", "LevelUIIPAD"}) {
            files[std::string("Prefabs/UI/") + name + ".json"] = {standIn.begin(), standIn.end()};
        }
        t.resources.Mount("level stand-ins", std::move(files));

        ResetStatics();
        ads.Install(t.world);
        t.world.CreateObject("Main Camera");
        const auto game = t.world.CreateObject("Game");
        game->AddComponent<game::GameEntry>();
        game->AddComponent<game::MapManager>();
        game->AddComponent<game::Energy>();
        game->AddComponent<game::GameStage>();
        music = game->AddComponent<eng::AudioSource>();
        music->clip = t.resources.LoadClip("Audio/MenuMusic");
        music->loop = true;
        music->Play();
    }
    ~MenuWorld() { ResetStatics(); }

    static void ResetStatics() {
        game::MapManager::instance.Reset();
        game::GameStage::instance.Reset();
        game::Energy::Instance.Reset();
        game::EnergyUI::Instance.Reset();
        game::MainUI::Instance.Reset();
        game::RevokeUI::instance.Reset();
        FakeAdBridge::ResetStatics();
    }

    game::UIManager& ui() { return game::Singleton<game::UIManager>::Instance(); }
    eng::KeyValueStore& store() { return t.world.Service<eng::KeyValueStore>(); }
    game::Energy& energy() { return *game::Energy::Instance; }

    // Opens one screen by name without the start screen (closes it when the start-up opened it).
    void OpenOnly(const std::string& name) {
        t.Frames(1);
        if (ui().IsOpen("StartUI")) {
            ui().Close("StartUI");
        }
        ui().Open(name);
        t.Frames(1);
    }
    eng::Ref<eng::GameObject> Find(const std::string& name) const { return t.world.Find(name); }
    eng::Ref<eng::GameObject> FindAny(const std::string& name) const {
        for (const auto& root : t.world.Roots()) {
            if (auto found = FindBelow(root, name)) {
                return found;
            }
        }
        return {};
    }
    static eng::Ref<eng::GameObject> FindBelow(const eng::Ref<eng::GameObject>& node,
                                               const std::string& name) {
        if (node->name() == name) {
            return node;
        }
        for (const auto& child : node->children()) {
            if (auto found = FindBelow(child, name)) {
                return found;
            }
        }
        return {};
    }
    // Clicks the button of an active object and runs one frame.
    void Click(const std::string& name) {
        const auto object = Find(name);
        ASSERT_TRUE(object) << "no active object " << name;
        const auto button = object->GetComponent<eng::Button>();
        ASSERT_TRUE(button) << name << " has no button";
        if (button->IsInteractable()) {
            button->onClick.Invoke();
        }
        t.Frames(1);
    }
    // The text of the newest toast on the screen, "" when none shows.
    std::string LastToast() const {
        std::string text;
        for (const auto& child :
             game::Singleton<game::UIManager>::Instance().UIRoot()->children()) {
            if (child->name() == "Tips(Clone)" && !child->IsDestroyed()) {
                text = TextOf(child->FindChild("Text"));
            }
        }
        return text;
    }
    bool Active(const std::string& name) const {
        const auto object = FindAny(name);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const eng::Ref<eng::GameObject>& object) const {
        return object->GetComponent<eng::Text>()->text();
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : t.log.Lines()) {
            if (l.text == line) {
                return true;
            }
        }
        return false;
    }
};
