#pragma once

#include <string>

#include "FakeAdBridge.h"
#include "GameTestWorld.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/audio/AudioSwitches.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/audio/SilentAudio.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/content/RegisterContentComponents.h"
#include "game/play/AnimalCollect.h"
#include "game/play/AnimaleSort.h"
#include "game/play/LevelMap.h"
#include "game/play/LevelScreen.h"
#include "game/play/LevelUI.h"
#include "game/play/LevelUIIPAD.h"
#include "game/play/RegisterPlayComponents.h"
#include "game/play/TimeUI.h"
#include "game/progress/Energy.h"
#include "game/progress/RegisterProgressComponents.h"

// The game's own resources with everything a level needs: the start-up objects (without opening
// the start screen), sound that records what played behind the player's music and sound
// switches, the user interface and tweens. Screen units are pixels (a 1080 x 1920 phone, 1536 x
// 2048 tablet).
struct PlayWorld {
    eng::SilentAudio audio;              // services outlive the world
    eng::AudioSwitches switches{audio};  // the player's switches in front, as in the game
    FakeAdBridge ads;
    GameTestWorld t{SNUGGLEFILL_RESOURCES};
    eng::Ref<game::MapManager> map;
    eng::Ref<game::GameStage> stage;

    explicit PlayWorld(bool tablet = false) {
        ResetStatics();
        if (tablet) {
            t.device.SetModel("iPad8,1");
            t.device.SetScreen(1536, 2048);
        }
        t.world.Provide<eng::AudioBackend>(switches);
        t.world.Provide(switches);
        eng::InstallUi(t.world);
        eng::InstallTweens(t.world);
        auto& registry = t.world.registry();
        eng::RegisterAudioComponents(registry);
        eng::RegisterPhysicsComponents(registry);
        eng::RegisterAnimComponents(registry);
        game::RegisterContentComponents(registry);
        game::RegisterProgressComponents(registry);
        game::RegisterPlayComponents(registry);
        ads.Install(t.world);
        // Alive for the layout choice and the screen manager, but it opens no start screen.
        t.AddGameEntry()->SetEnabled(false);
        // A full period was left at the last quit: the energy start-up credits nothing.
        t.store.SetInt("ExitGameEnergyTime", 300);
        auto game = t.world.CreateObject("Game");
        map = game->AddComponent<game::MapManager>();
        game->AddComponent<game::Energy>();
        stage = t.world.CreateObject("Main Camera")->AddComponent<game::GameStage>();
    }
    ~PlayWorld() { ResetStatics(); }

    static void ResetStatics() {
        game::LevelUI::instance.Reset();
        game::LevelUIIPAD::instance.Reset();
        game::LevelMap::instance.Reset();
        game::TimeUI::instance.Reset();
        game::MapManager::instance.Reset();
        game::GameStage::instance.Reset();
        game::Energy::Instance.Reset();
        FakeAdBridge::ResetStatics();
    }

    game::UIManager& ui() { return game::Singleton<game::UIManager>::Instance(); }
    eng::Ref<game::LevelScreen> screen() { return game::LevelScreen::Current(); }
    eng::Ref<eng::GameObject> board() {
        return screen()->gameObject().FindChild("LevelMap(Clone)");
    }
    eng::Ref<eng::GameObject> piece(const std::string& name) {
        return screen()->Temp->FindChild(name) ? screen()->Temp->FindChild(name)
                                               : board()->FindChild(name);
    }
    eng::Ref<game::AnimalCollect> collect(const std::string& name) {
        return piece(name)->GetComponent<game::AnimalCollect>();
    }
    eng::Vec2 centre(const eng::Ref<eng::GameObject>& object) {
        const auto p = object->transform().position();
        return {p.x, p.y};
    }
    eng::Vec2 block(const std::string& name) { return centre(board()->FindChild(name)); }

    // Opens the level as a level button does and runs its start steps.
    void Open(int level) {
        stage->Level = level;
        map->StartLoadTestConfigAsset(level);
        ui().Open(game::GameEntry::instance->IsPad() ? "LevelUIIPAD" : "LevelUI");
        t.Frames(2);
    }

    void Tap(eng::Vec2 at) {
        t.input.QueuePointerDown(0, at);
        t.Frames(1);
        t.input.QueuePointerUp(0, at);
        t.Frames(1);
    }
    // Scrolls the tray (as a finger would) so that a piece lying in it can be touched.
    void ScrollTo(const std::string& name) {
        const auto object = piece(name);
        const auto temp = screen()->Temp;
        if (object->parent() != temp) {
            return;
        }
        const auto view = temp->parent()->GetComponent<eng::RectTransform>()->WorldRect();
        auto content = temp->GetComponent<eng::RectTransform>();
        const float shift = view.x + view.width / 2 - centre(object).x;
        const auto p = content->anchoredPosition();
        content->SetAnchoredPosition({p.x + shift, p.y});
    }
    void TapPiece(const std::string& name) {
        ScrollTo(name);
        Tap(centre(piece(name)));
    }
    // Press on the piece's pivot, move in steps, release at `to`.
    void Drag(eng::Vec2 from, eng::Vec2 to) {
        t.input.QueuePointerDown(0, from);
        t.Frames(1);
        for (int i = 1; i <= 8; ++i) {
            t.input.QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / 8));
            t.Frames(1);
        }
        t.input.QueuePointerUp(0, to);
        t.Frames(1);
    }
    void DragPiece(const std::string& name, eng::Vec2 to) {
        ScrollTo(name);
        Drag(centre(piece(name)), to);
    }
    // A flick, as a real finger or mouse gives it: the moves end over `via`, and the release
    // comes at `release` in the next frame with no move event to it.
    void FlickPiece(const std::string& name, eng::Vec2 via, eng::Vec2 release) {
        ScrollTo(name);
        const eng::Vec2 from = centre(piece(name));
        t.input.QueuePointerDown(0, from);
        t.Frames(1);
        for (int i = 1; i <= 8; ++i) {
            t.input.QueuePointerMove(0, from + (via - from) * (static_cast<float>(i) / 8));
            t.Frames(1);
        }
        t.input.QueuePointerUp(0, release);
        t.Frames(1);
    }
    // Long enough for a refused piece to glide back into its slot.
    void Settle() { t.Frames(30); }
    bool OnBoard(const std::string& name) {
        return piece(name)->parent()->name() == "LevelMap(Clone)";
    }
};
