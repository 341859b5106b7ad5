// In-process measurements for the bench table, run in a window (under Xvfb by bench_table):
// the level 76 frame, memory after 1, 10 and 80 levels, first and warm level opens, and opens
// after the win panel and after a tap had their time. Prints "key value" lines.
//   bench_level_probe [DATA_DIR] [--frame LEVEL]   (--frame: only that level's frame time)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/store/SqliteStore.h"
#include "game/dev/LevelLauncher.h"

namespace {

using Clock = std::chrono::steady_clock;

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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Probe {
    app::GameApp game;

    explicit Probe(const app::AppOptions& options) : game(options) {
        game.Prepare();
        game.log().SetEcho(false);
        for (int i = 0; i < 5; ++i) {
            game.StepFrame();
        }
    }
    // From the tap to the finished frame that shows the level: the open and the frames until
    // the board is there (the screen's start steps build it), less one ordinary frame of the
    // level, so what is left is the wait the open adds.
    double Open(int level) {
        const auto start = Clock::now();
        game::LevelLauncher::OpenLevel(game.world(), level);
        game.StepFrame();
        for (int i = 0; i < 5 && !game.world().Find("LevelMap(Clone)"); ++i) {
            game.StepFrame();
        }
        const double total = Ms(Clock::now() - start);
        return total - FrameMs(15);
    }
    double FrameMs(int frames) {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            game.StepFrame();
            times.push_back(Ms(Clock::now() - start));
        }
        return Median(times);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string dataDir = argc > 1 ? argv[1] : "/tmp/snugglefill-level-probe";
    const int onlyFrame = argc > 3 && std::string(argv[2]) == "--frame" ? std::atoi(argv[3]) : 0;
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    {
        eng::SqliteStore store(std::filesystem::path(dataDir) / "prefs.db");
        store.SetInt("Adult", 1);
        store.Maintain();
    }
    app::AppOptions options;
    options.dataDir = dataDir;
    Probe probe(options);

    if (onlyFrame > 0) {
        probe.Open(onlyFrame);
        probe.FrameMs(30);
        std::printf("frame_%d %.3f\n", onlyFrame, probe.FrameMs(300));
        return 0;
    }
    // First opens can be measured once per level; the others are medians of five.
    auto& resources = probe.game.world().Service<eng::Resources>();
    auto median = [](std::vector<double> v) {
        return Median(std::move(v));
    };
    for (const int level : {1, 38, 80}) {
        std::printf("open_first_%d %.3f\n", level, probe.Open(level));
        probe.FrameMs(10);
        if (level == 1) {
            std::printf("rss_after_1 %.1f\n", RssMb());
        }
        std::vector<double> warm;
        for (int i = 0; i < 5; ++i) {
            warm.push_back(probe.Open(level));
            probe.FrameMs(5);
        }
        std::printf("open_warm_%d %.3f\n", level, median(warm));
    }
    // The next level decoded while a win panel shows (about a second and a half of frames), and
    // a tap on a level's button: its pictures start decoding at the press, about a tenth of a
    // second before the release opens it.
    std::vector<double> afterWin;
    std::vector<double> afterTap;
    for (int i = 0; i < 5; ++i) {
        const int won = 39 + 2 * i;
        resources.QueuePrefetch(resources.PicturesUnder("Texture/MapLevel/" + std::to_string(won)));
        probe.FrameMs(90);
        afterWin.push_back(probe.Open(won));
        const int tapped = 50 + 2 * i;
        resources.QueuePrefetch(
            resources.PicturesUnder("Texture/MapLevel/" + std::to_string(tapped)));
        probe.FrameMs(6);
        afterTap.push_back(probe.Open(tapped));
    }
    std::printf("open_after_win %.3f\n", median(afterWin));
    std::printf("open_after_tap %.3f\n", median(afterTap));

    probe.Open(76);
    std::printf("frame_76 %.3f\n", probe.FrameMs(120));

    for (int level = 2; level <= 80; ++level) {
        probe.Open(level);
        probe.FrameMs(20);
        if (level == 10) {
            std::printf("rss_after_10 %.1f\n", RssMb());
        }
    }
    std::printf("rss_after_80 %.1f\n", RssMb());
    return 0;
}
