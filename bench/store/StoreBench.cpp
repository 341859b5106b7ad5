// Speed of the settings store on disk: reads come from memory, each set is one committed write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, filled with the keys a player's progress has after a
// few chapters; the folder goes when the benchmark ends.
class BenchStore {
  public:
    explicit BenchStore(int checkpointAfterPages = eng::SqliteStore::kDefaultCheckpointPages)
        : folder_(fs::temp_directory_path() /
                  ("snugglefill-bench-store-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        store_ = std::make_unique<eng::SqliteStore>(folder_ / "settings.db", checkpointAfterPages);
        store_->SetString("ISPLAY", "YES");
        store_->SetInt("Energy", 30);
        store_->SetInt("Revoke", 5);
        store_->SetString("endGameTime", "2024/6/11 20:15:03");
        for (int level = 1; level <= 30; ++level) {
            store_->SetString(std::to_string(level), std::to_string(level));
            store_->SetString("Win" + std::to_string(level), std::to_string(level));
        }
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    eng::SqliteStore& operator*() { return *store_; }
    eng::SqliteStore* operator->() { return store_.get(); }

  private:
    fs::path folder_;
    std::unique_ptr<eng::SqliteStore> store_;
};

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("Energy", 30));
    }
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString("Win17"));
    }
}
BENCHMARK(BM_GetString);

// Each set a new value, with Maintain() after it as the frame loop calls it, so the occasional
// checkpoint is part of the average.
void BM_SetInt(benchmark::State& state) {
    BenchStore store;
    std::int32_t value = 0;
    for (auto _ : state) {
        store->SetInt("Energy", ++value);
        store->Maintain();
    }
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    BenchStore store;
    std::int32_t value = 0;
    for (auto _ : state) {
        store->SetString("endGameTime", "2024/6/11 20:15:" + std::to_string(++value));
        store->Maintain();
    }
}
BENCHMARK(BM_SetString);

// The game writes key "1" with "1" at every start of the main menu.
void BM_SetIntUnchanged(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) {
        store->SetInt("Energy", 30);
    }
}
BENCHMARK(BM_SetIntUnchanged);

// One Maintain() that finds the log past its threshold: the stall a frame sees now and then.
void BM_CheckpointOfAFullLog(benchmark::State& state) {
    BenchStore store;
    std::int32_t value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < eng::SqliteStore::kDefaultCheckpointPages; ++i) {
            store->SetInt("Energy", ++value);
        }
        state.ResumeTiming();
        store->Maintain();
    }
}
BENCHMARK(BM_CheckpointOfAFullLog)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
