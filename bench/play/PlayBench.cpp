// Speed of puzzle play: one frame of the level screen while a piece is dragged over a full board,
// and opening a level (layout parse, screen, tray pieces, board).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PlayWorld.h"

namespace {

constexpr int kTwelvePieceLevel = 76;

void BM_DragFrameWithTwelvePieces(benchmark::State& state) {
    PlayWorld w;
    w.Open(kTwelvePieceLevel);
    const auto screen = w.screen();
    const auto pieces = screen->Temp->children();
    if (pieces.size() != 12) {
        state.SkipWithError("level 76 should hold twelve pieces");
        return;
    }
    w.ScrollTo(pieces[0]->name());
    const auto from = w.centre(pieces[0]);
    w.t.input.QueuePointerDown(0, from);
    w.t.Frames(1);
    w.t.input.QueuePointerMove(0, from + eng::Vec2{0, 100});
    w.t.Frames(1);
    float step = 0;
    for (auto _ : state) {
        step += 1;
        w.t.input.QueuePointerMove(0, from + eng::Vec2{std::fmod(step, 200.0f), 300});
        w.t.Frames(1);
    }
    w.t.input.QueuePointerUp(0, from);
    w.t.Frames(1);
}
BENCHMARK(BM_DragFrameWithTwelvePieces)->Unit(benchmark::kMicrosecond);

// The same frame with the piece carried over the board's blocks in turn, so that every step
// asks where it would land and lights or clears the preview.
void BM_DragFrameOverTheBoardWithPreview(benchmark::State& state) {
    PlayWorld w;
    w.Open(kTwelvePieceLevel);
    const auto pieces = w.screen()->Temp->children();
    if (pieces.size() != 12) {
        state.SkipWithError("level 76 should hold twelve pieces");
        return;
    }
    std::vector<eng::Vec2> blocks;
    for (const auto& child : w.board()->children()) {
        if (child->name().find("Kuai") != std::string::npos) {
            blocks.push_back(w.centre(child));
        }
    }
    w.ScrollTo(pieces[0]->name());
    const auto from = w.centre(pieces[0]);
    w.t.input.QueuePointerDown(0, from);
    w.t.Frames(1);
    w.t.input.QueuePointerMove(0, from + eng::Vec2{0, 100});
    w.t.Frames(1);
    std::size_t step = 0;
    std::size_t lit = 0;
    for (auto _ : state) {
        w.t.input.QueuePointerMove(0, blocks[step++ % blocks.size()]);
        w.t.Frames(1);
        lit += pieces[0]->GetComponent<game::AnimalCollect>()->preview().lit().empty() ? 0 : 1;
    }
    state.counters["lit"] =
        benchmark::Counter(static_cast<double>(lit) / static_cast<double>(step));
    w.t.input.QueuePointerUp(0, from);
    w.t.Frames(1);
}
BENCHMARK(BM_DragFrameOverTheBoardWithPreview)->Unit(benchmark::kMicrosecond);

void BM_OpenLevel(benchmark::State& state) {
    PlayWorld w;
    for (auto _ : state) {
        w.Open(kTwelvePieceLevel);  // parse, open, two frames: screen, pieces and board built
        state.PauseTiming();
        w.ui().Close("LevelUI");
        w.t.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
