/*
 * Supplies the engine tests with a world they step by hand and a component that records its
 * callbacks. The constructor connects log, clock and resources to the world and registers the core
 * components, so a test can create objects straight away and later read logged errors back.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

// A world with a quiet log, a virtual clock and the engine test fixtures as its resources.
struct TestWorld {
    eng::Log log;
    eng::VirtualClock clock{eng::DateTime::FromFields(2026, 12, 23, 10, 0, 0)};
    eng::Resources resources{std::string(SNUGGLEFILL_FIXTURES) + "/engine"};
    // Declared last, so it is destroyed first, while the log, clock and resources it was given
    // still exist.
    eng::World world;

    TestWorld() {
        log.SetEcho(false);
        world.SetLog(log);
        world.SetClock(clock);
        world.Provide(resources);
        eng::RegisterCoreComponents(world.registry());
    }
    // At the default step, Frames(60) advances the world by one second.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            world.Step(dt);
        }
    }
    bool LoggedError(const std::string& text) const {
        for (const auto& line : log.Lines()) {
            if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Records its lifecycle steps into a shared journal as "<tag>.<step>".
class Recorder : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Recorder"; }
    // Recorders given the same journal write into one list, which shows the order of steps between
    // them. A copy of the pointer held by the test also outlives the component, so "r.OnDestroy"
    // can still be read.
    std::shared_ptr<std::vector<std::string>> journal =
        std::make_shared<std::vector<std::string>>();
    std::string tag = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void Note(const std::string& step) { journal->push_back(tag + "." + step); }
};
