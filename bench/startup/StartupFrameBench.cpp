// One idle frame of the start-up scene, headless, as the game runs it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppOptions.h"
#include "app/GameApp.h"

namespace {

void IdleStartupFrame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "snugglefill-bench-startup";
    std::filesystem::remove_all(dataDir);
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    app::GameApp game(options);
    game.Prepare();
    game.log().SetEcho(false);
    for (int i = 0; i < 10; ++i) {
        game.StepFrame();  // past the start steps and the first screen
    }
    for (auto _ : state) {
        game.StepFrame();
    }
}
BENCHMARK(IdleStartupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
