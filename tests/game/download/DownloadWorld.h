#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Settings.h"
#include "engine/net/CurlWebRequests.h"
#include "engine/net/NetSystem.h"
#include "engine/net/WebRequests.h"
#include "game/content/GameStart.h"
#include "game/content/RegisterDownloadComponents.h"

namespace game::test {

// What an awaited task ended with: its value, or the text of the error it raised.
template <class T>
struct Awaited {
    bool done = false;
    std::optional<T> value;
    std::string error;
};

template <class T>
eng::Task<> AwaitInto(eng::Task<T> task, Awaited<T>& out) {
    try {
        out.value.emplace(co_await task);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    out.done = true;
}

// A world for the downloader: a quiet log, a virtual clock, the download fixtures as its
// resources, settings, and real or scripted web requests polled by the frame loop.
struct DownloadWorld {
    explicit DownloadWorld(
        std::unique_ptr<eng::WebRequests> webRequests = std::make_unique<eng::CurlWebRequests>())
        : requests(std::move(webRequests)) {
        log.SetEcho(false);
        world.SetLog(log);
        world.SetClock(clock);
        world.Provide(resources);
        world.Provide(settings);
        eng::InstallNet(world, *requests);
        eng::RegisterCoreComponents(world.registry());
        RegisterDownloadComponents(world.registry());
        GameStart::instance.Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0 / 60);
        }
    }

    // Steps frames, a millisecond apart as real frames would be, until done holds; the number of
    // frames stepped. Gives up after a generous while, so a broken download fails the test
    // instead of hanging it.
    int StepUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            world.Step(1.0 / 60);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    // Runs the task as a routine and steps frames until it ended.
    template <class T>
    Awaited<T> Await(eng::Task<T> task) {
        Awaited<T> out;
        world.StartRoutine(AwaitInto(std::move(task), out));
        StepUntil([&] { return out.done; });
        return out;
    }

    // At least one frame (for start steps), then until no request is in flight and no routine
    // runs.
    int Settle() {
        Frames(1);
        return 1 + StepUntil([this] {
                   return requests->InFlight() == 0 && world.RunningRoutines() == 0;
               });
    }

    bool Logged(const std::string& text, eng::LogLevel level) const {
        for (const auto& line : log.Lines()) {
            if (line.level == level && line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool LoggedError(const std::string& text) const { return Logged(text, eng::LogLevel::Error); }
    std::size_t CountInfo(const std::string& exact) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) {
            n += line.level == eng::LogLevel::Info && line.text == exact ? 1 : 0;
        }
        return n;
    }

    eng::Log log;
    eng::VirtualClock clock{eng::DateTime::FromFields(2026, 10, 2, 20, 15, 0)};
    eng::Resources resources{std::string(SNUGGLEFILL_FIXTURES) + "/download"};
    eng::Settings settings;
    std::unique_ptr<eng::WebRequests> requests;
    eng::World world;  // last: gone before the requests it polls
};

}  // namespace game::test
