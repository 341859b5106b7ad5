// In-process measurements for the bench table, run in a window (under Xvfb by bench_table).
// Prints "key value" lines.
//   bench_level_probe DATA_DIR direct   the level 76 frame; memory after 1, 10 and 80 levels;
//                                       first and warm opens straight from code (--level), with
//                                       nothing readied ahead
//   bench_level_probe DATA_DIR player   opens as the player makes them: a 0.1 s tap on a level's
//                                       button in the chapter screen, and "next level" on the
//                                       win panel; memory after playing on to level 80
//   bench_level_probe DATA_DIR --frame LEVEL   only that level's frame time
// SNUGGLEFILL_PERF_CONTROL and SNUGGLEFILL_PERF_OPENS let perf sample only the opens (README).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/store/SqliteStore.h"
#include "game/dev/LevelLauncher.h"
#include "game/play/LevelMap.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kBoard = "LevelMap(Clone)";
constexpr const char* kLevelScreen = "LevelUI(Clone)";
// A finger rests on a button about a tenth of a second; the win panel shows about a second and
// a half before "next level" is pressed.
constexpr int kPressFrames = 6;
constexpr int kWinPanelFrames = 90;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double RssMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// With SNUGGLEFILL_PERF_CONTROL naming the control fifo of `perf record -D -1 --control
// fifo:PATH`, perf samples only the opens (the frames from the action until the board shows).
class PerfWindow {
  public:
    PerfWindow() {
        if (const char* fifo = std::getenv("SNUGGLEFILL_PERF_CONTROL")) {
            control_.open(fifo);
        }
    }
    // Which opens: "first" or "warm" (SNUGGLEFILL_PERF_OPENS), all when unset.
    bool armed = true;
    void Enable() {
        if (armed) {
            Send("enable");
        }
    }
    void Disable() { Send("disable"); }

  private:
    void Send(const char* command) {
        if (control_.is_open()) {
            control_ << command << std::endl;
        }
    }
    std::ofstream control_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What an open cost beyond ordinary frames: the frames from the player's action until the level
// is drawn with its board, and the frame of the action itself (the press or the click) beyond
// the frame of the screen it was made on (none when it was cheaper).
struct OpenCost {
    double open = 0;
    double action = 0;
};

struct Probe {
    app::GameApp game;
    PerfWindow perf;

    explicit Probe(const app::AppOptions& options) : game(options) {
        game.Prepare();
        game.log().SetEcho(false);
        for (int i = 0; i < 5; ++i) {
            game.StepFrame();
        }
    }

    eng::World& world() { return game.world(); }
    bool Shown(const char* name) { return world().Find(name).IsSet(); }

    double StepMs() {
        const auto start = Clock::now();
        game.StepFrame();
        return Ms(Clock::now() - start);
    }
    double FrameMs(int frames) {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            times.push_back(StepMs());
        }
        return Median(times);
    }
    // Frames until the board is there, the first of them timed already: their time beyond as
    // many ordinary frames of the level.
    double UntilBoard(double firstMs) {
        double total = firstMs;
        int frames = 1;
        for (; frames < 6 && !Shown(kBoard); ++frames) {
            total += StepMs();
        }
        perf.Disable();
        if (!Shown(kBoard)) {
            throw std::runtime_error("the level's board did not appear");
        }
        return total - frames * FrameMs(15);
    }

    // From code (--level), nothing readied: the open and its frames until the board is there.
    double OpenDirect(int level) {
        const auto start = Clock::now();
        game::LevelLauncher::OpenLevel(world(), level);
        const double opening = Ms(Clock::now() - start);
        return UntilBoard(opening + StepMs());
    }

    eng::Vec2 CentreOf(const std::string& name) {
        const auto rect = game.ScreenRectOf(name);
        if (!rect) {
            throw std::runtime_error("no active object named " + name);
        }
        return rect->Center();
    }

    void Tap(const std::string& name) {
        const auto at = CentreOf(name);
        game.input().QueuePointerDown(0, at);
        game.StepFrame();
        game.input().QueuePointerUp(0, at);
        FrameMs(30);
    }

    // The chapter screen on the page of `level`, settled; gives its ordinary frame.
    double ShowChapter(int level) {
        game.store().SetInt(game::SaveKeys::kStageSelectPage, (level - 1) / 10);
        auto& ui = game::Singleton<game::UIManager>::Instance();
        ui.CloseAll();
        ui.Open(game::ScreenNames::kStageSelectUI);
        FrameMs(20);
        return FrameMs(15);
    }

    // A tap on the level's button: pressed for a while, released; the release opens it.
    OpenCost TapOpen(int level) {
        const double chapterFrame = ShowChapter(level);
        const auto at = CentreOf("Level" + std::to_string((level - 1) % 10 + 1));
        OpenCost cost;
        game.input().QueuePointerDown(0, at);
        cost.action = std::max(0.0, StepMs() - chapterFrame);
        FrameMs(kPressFrames - 1);
        game.input().QueuePointerUp(0, at);
        perf.Enable();
        cost.open = UntilBoard(StepMs());
        return cost;
    }

    // The level on show is won; after the win panel "next level" is pressed. The click closes
    // the level and the next one opens a fifth of a second later.
    OpenCost WinThenNext() {
        FrameMs(10);
        if (!game::LevelMap::instance) {
            throw std::runtime_error("no board to win");
        }
        game::LevelMap::instance->IsWin();
        const double panelFrame = FrameMs(kWinPanelFrames);
        const auto at = CentreOf("WinNext");
        game.input().QueuePointerDown(0, at);
        game.StepFrame();
        game.input().QueuePointerUp(0, at);
        OpenCost cost;
        cost.action = std::max(0.0, StepMs() - panelFrame);
        for (int i = 0; i < 60; ++i) {
            const double ms = StepMs();
            if (Shown(kLevelScreen)) {
                cost.open = UntilBoard(ms);
                return cost;
            }
        }
        throw std::runtime_error("the next level did not open");
    }
};

// Every level open and won before: opens cost no energy and every button opens its level.
void OpenEveryLevel(const std::string& dataDir) {
    eng::SqliteStore store(std::filesystem::path(dataDir) / "prefs.db");
    store.SetInt(game::SaveKeys::kAdult, 1);
    store.SetString(game::SaveKeys::kConsent, game::SaveKeys::kConsentGiven);
    for (int level = 1; level <= 80; ++level) {
        store.SetString(game::SaveKeys::LevelUnlocked(level), game::SaveKeys::LevelUnlocked(level));
        store.SetString(game::SaveKeys::LevelWon(level), std::to_string(level));
    }
    store.Maintain();
}

void Direct(Probe& probe) {
    for (const int level : {1, 38, 80}) {
        std::printf("open_first_%d %.3f\n", level, probe.OpenDirect(level));
        probe.FrameMs(10);
        if (level == 1) {
            std::printf("rss_after_1 %.1f\n", RssMb());
        }
        std::vector<double> warm;
        for (int i = 0; i < 5; ++i) {
            warm.push_back(probe.OpenDirect(level));
            probe.FrameMs(5);
        }
        std::printf("open_warm_%d %.3f\n", level, Median(warm));
    }
    probe.OpenDirect(76);
    std::printf("frame_76 %.3f\n", probe.FrameMs(120));
    for (int level = 2; level <= 80; ++level) {
        probe.OpenDirect(level);
        probe.FrameMs(20);
        if (level == 10) {
            std::printf("rss_after_10 %.1f\n", RssMb());
        }
    }
    std::printf("rss_after_80 %.1f\n", RssMb());
}

void Player(Probe& probe) {
    // Into the game as the player goes: the start screen, the main screen, the chapters.
    probe.Tap("PlayGame");
    probe.Tap("PlayButton");
    double worstPress = 0;
    const char* only = std::getenv("SNUGGLEFILL_PERF_OPENS");
    const std::string perfOpens = only ? only : "";
    for (const int level : {1, 38, 80}) {
        probe.perf.armed = perfOpens != "warm";
        const OpenCost first = probe.TapOpen(level);
        probe.perf.armed = perfOpens != "first";
        worstPress = std::max(worstPress, first.action);
        std::printf("tap_first_%d %.3f\n", level, first.open);
        if (level == 1) {
            probe.FrameMs(10);
            std::printf("rss_player_1 %.1f\n", RssMb());
        }
        std::vector<double> warm;
        for (int i = 0; i < 5; ++i) {
            warm.push_back(probe.TapOpen(level).open);
        }
        std::printf("tap_warm_%d %.3f\n", level, Median(warm));
    }
    std::vector<double> afterWin;
    std::vector<double> click;
    std::vector<double> afterTap;
    for (int i = 0; i < 5; ++i) {
        // Levels 39, 41 ... 47 open after their predecessor's win panel.
        probe.TapOpen(38 + 2 * i);
        const OpenCost next = probe.WinThenNext();
        afterWin.push_back(next.open);
        click.push_back(next.action);
        const OpenCost tap = probe.TapOpen(50 + 2 * i);
        afterTap.push_back(tap.open);
        worstPress = std::max(worstPress, tap.action);
    }
    std::printf("open_after_win %.3f\n", Median(afterWin));
    std::printf("next_click %.3f\n", Median(click));
    std::printf("open_after_tap %.3f\n", Median(afterTap));
    std::printf("press_worst %.3f\n", worstPress);
    // Played on from level 59 to 80 with "next level".
    probe.TapOpen(59);
    for (int level = 60; level <= 80; ++level) {
        probe.WinThenNext();
    }
    probe.FrameMs(20);
    std::printf("rss_player_80 %.1f\n", RssMb());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dataDir = argc > 1 ? argv[1] : "/tmp/snugglefill-level-probe";
    const std::string mode = argc > 2 ? argv[2] : "direct";
    const int onlyFrame = mode == "--frame" && argc > 3 ? std::atoi(argv[3]) : 0;
    if (mode != "direct" && mode != "player" && onlyFrame <= 0) {
        std::cerr << "bench_level_probe: the mode is direct, player or --frame LEVEL, not " << mode
                  << "\n";
        return 2;
    }
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    OpenEveryLevel(dataDir);
    app::AppOptions options;
    options.dataDir = dataDir;
    try {
        Probe probe(options);
        if (onlyFrame > 0) {
            probe.OpenDirect(onlyFrame);
            probe.FrameMs(30);
            std::printf("frame_%d %.3f\n", onlyFrame, probe.FrameMs(300));
        } else if (mode == "direct") {
            Direct(probe);
        } else {
            Player(probe);
        }
    } catch (const std::exception& e) {
        std::cerr << "bench_level_probe: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
