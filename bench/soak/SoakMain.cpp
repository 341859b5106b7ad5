// Plays the same loop many times over in one headless game: win level 1, then open levels 3 and
// 5. Prints the resident memory every so often and the growth from the first report to the
// last, so a leak per loop shows as a number.
//   bench_soak [LOOPS, default 8000] [REPORT EVERY, default 500]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/IntegerText.h"
#include "engine/core/World.h"
#include "engine/store/SqliteStore.h"
#include "game/dev/AutoPlayer.h"
#include "game/dev/LevelLauncher.h"
#include "game/shell/UIManager.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

long Argument(int argc, char** argv, int index, long fallback) {
    if (argc <= index) {
        return fallback;
    }
    const auto value = eng::ReadInteger(argv[index], 1, 10'000'000);
    if (!value) {
        std::cerr << "bench_soak: \"" << argv[index] << "\" is not a count from 1\n";
        std::exit(2);
    }
    return static_cast<long>(*value);
}

// As the game does between levels: the open screens go first (at the end of a frame), then the
// level screen opens, so the new screen is the one every lookup finds.
void OpenLevel(app::GameApp& game, int level) {
    game::Singleton<game::UIManager>::Instance().CloseAll();
    game.StepFrame();
    game::LevelLauncher::OpenLevel(game.world(), level);
    game.StepFrame();
}

}  // namespace

int main(int argc, char** argv) {
    const long loops = Argument(argc, argv, 1, 8000);
    const long every = Argument(argc, argv, 2, 500);
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("snugglefill-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    {
        eng::SqliteStore store(dataDir / "prefs.db");
        store.SetInt("Adult", 1);  // a certified adult plays
        store.SetString("3", "3");
        store.SetString("5", "5");
        store.SetString("Win3", "3");  // free to open, so energy never runs out
        store.SetString("Win5", "5");
    }
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    app::GameApp game(options);
    game.Prepare();
    game.log().SetEcho(false);
    for (int i = 0; i < 10; ++i) {
        game.StepFrame();
    }
    long firstReport = -1;
    long lastReport = -1;
    for (long loop = 1; loop <= loops; ++loop) {
        OpenLevel(game, 1);
        game::AutoPlayer player(game.world(), game.input(), [&] { game.StepFrame(); });
        if (!player.PlayLevel()) {
            std::cerr << "bench_soak: loop " << loop << ": " << player.failure() << "\n";
            return 1;
        }
        for (const int level : {3, 5}) {
            OpenLevel(game, level);
            for (int i = 0; i < 3; ++i) {
                game.StepFrame();
            }
        }
        if (loop == 1 || loop % every == 0 || loop == loops) {
            lastReport = ResidentKiB();
            if (firstReport < 0) {
                firstReport = lastReport;
            }
            std::printf("loop %ld: resident %ld KiB\n", loop, lastReport);
            std::fflush(stdout);
        }
    }
    const double perLoop =
        loops > 1 ? static_cast<double>(lastReport - firstReport) / static_cast<double>(loops - 1)
                  : 0.0;
    std::printf(
        "soak: %ld loops, resident %ld KiB after the first, %ld KiB at the end: %+ld KiB "
        "(%+.3f KiB a loop); %zu log lines kept\n",
        loops, firstReport, lastReport, lastReport - firstReport, perLoop,
        game.log().Lines().size());
    std::filesystem::remove_all(dataDir);
    return 0;
}
