// The solver over every shipped level, and parsing the largest level layout.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelgen/src/FileIo.h"
#include "tools/levelgen/src/LayoutFile.h"
#include "tools/levelgen/src/ShippedLevel.h"
#include "tools/levelgen/src/SolverNames.h"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;

// Makes one solver per shipped record. Levels are numbered from 1, so index 0 of the result holds
// level 1. The benchmarks call this ahead of their timed loops, which keeps file loading out of
// the measurement.
std::vector<PuzzleSolver> ShippedPuzzles() {
    const fs::path root = SNUGGLEFILL_RESOURCES;
    const auto records = ShippedLevel::LoadRecords(root);
    std::vector<PuzzleSolver> puzzles;
    for (int number = 1; number <= static_cast<int>(records.size()); ++number) {
        const ShippedLevel level = ShippedLevel::Load(root, number, records);
        std::vector<PieceShape> shapes;
        for (const ShippedPiece& piece : level.pieces) {
            shapes.push_back(piece.shape);
        }
        // The solver gets the board and the bare shapes, in the order the level lists its pieces.
        puzzles.emplace_back(level.board, shapes);
    }
    return puzzles;
}

// One solution for each of the 80 levels, as the autoplay finds them.
void BM_SolveAllLevels(benchmark::State& state) {
    const std::vector<PuzzleSolver> puzzles = ShippedPuzzles();
    // One iteration solves the entire set, so the reported time is for all levels together and not
    // for one.
    for (auto _ : state) {
        for (const PuzzleSolver& puzzle : puzzles) {
            benchmark::DoNotOptimize(puzzle.Solve());
        }
    }
    state.counters["levels"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

// Counting solutions up to 100 for each level: the designer's measure of difficulty.
void BM_CountSolutionsAllLevels(benchmark::State& state) {
    const std::vector<PuzzleSolver> puzzles = ShippedPuzzles();
    for (auto _ : state) {
        for (const PuzzleSolver& puzzle : puzzles) {
            benchmark::DoNotOptimize(puzzle.CountSolutions(100));
        }
    }
}
BENCHMARK(BM_CountSolutionsAllLevels)->Unit(benchmark::kMillisecond);

void BM_ParseLargestLayout(benchmark::State& state) {
    // Looks for the biggest file whose name starts with "Js"; rfind with position 0 can match at
    // the start only. The regular-file test comes before file_size, so directories are not asked
    // for a size. Of two files of equal size the first one met stays, because the comparison is
    // strict.
    fs::path largest;
    std::uintmax_t largestSize = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(SNUGGLEFILL_RESOURCES) / "Texture/MapLevel")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("Js", 0) == 0 &&
            entry.file_size() > largestSize) {
            largestSize = entry.file_size();
            largest = entry.path();
        }
    }
    // Read once, before the loop, so that parsing is timed without the disk.
    const std::string text = FileIo::ReadText(largest);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutFile::Parse(text));
    }
    // Lets the library report bytes per second: 1000 iterations over a text of 50000 bytes count
    // as 50000000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Shows in the results which file was picked, since that depends on the resources.
    state.SetLabel(largest.filename().string());
}
BENCHMARK(BM_ParseLargestLayout);

}  // namespace

BENCHMARK_MAIN();
