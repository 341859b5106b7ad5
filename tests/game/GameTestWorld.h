#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/FixedDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Culture.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/platform/Input.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/shell/GameEntry.h"
#include "game/shell/RegisterShellComponents.h"
#include "game/shell/Singleton.h"
#include "game/shell/UIManager.h"

// A game world for tests: quiet log, virtual clock, memory store, a phone device, headless input,
// the given resources folder, and the engine and shell components registered. The screen manager
// and the start-up object are made fresh for every test.
struct GameTestWorld {
    eng::Log log;
    eng::VirtualClock clock{eng::DateTime::FromFields(2026, 12, 23, 10, 0, 0)};
    eng::MemoryStore store;
    eng::Input input;
    eng::FixedDevice device{"iPhone12,1", 1080, 1920, "/tmp"};
    eng::Culture culture = eng::Culture::Named("zh-CN");
    eng::Resources resources;
    eng::World world;

    explicit GameTestWorld(const std::string& resourceRoot = std::string(SNUGGLEFILL_FIXTURES) +
                                                             "/game")
        : resources(resourceRoot) {
        // These statics outlive a single test, so they are cleared before anything here can find
        // an object from an earlier world.
        game::Singleton<game::UIManager>::Reset();
        game::GameEntry::instance.Reset();
        log.SetEcho(false);
        world.SetLog(log);
        world.SetClock(clock);
        world.Provide(resources);
        world.Provide<eng::KeyValueStore>(store);
        world.Provide(input);
        world.Provide<eng::Device>(device);
        world.Provide(culture);
        eng::RegisterCoreComponents(world.registry());
        eng::RegisterUiComponents(world.registry());
        game::RegisterShellComponents(world.registry());
    }
    // A destructor's body runs before the members are destroyed, so the screen manager is let go
    // while the world still exists.
    ~GameTestWorld() { game::Singleton<game::UIManager>::Reset(); }

    // The start-up object, without opening the start screen (no frame has run).
    eng::Ref<game::GameEntry> AddGameEntry() {
        return world.CreateObject("GameEntry")->AddComponent<game::GameEntry>();
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            // BeginFrame comes before the step, so a key queued before Frames is taken up in the
            // first frame and is no longer new in the next.
            input.BeginFrame();
            world.Step(dt);
        }
    }
    std::size_t ErrorsContaining(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) {
            // The condition adds 0 or 1, so this counts matching lines; a line holding the text
            // twice counts once.
            n += line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos;
        }
        return n;
    }
    std::size_t ChildrenNamed(const eng::Ref<eng::GameObject>& parent,
                              const std::string& name) const {
        std::size_t n = 0;
        for (const auto& c : parent->children()) {
            // Looks at direct children only, and skips those already destroyed but still in the
            // list.
            n += c->name() == name && !c->IsDestroyed();
        }
        return n;
    }
};
