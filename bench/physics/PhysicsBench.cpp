// Speed of the placement queries against a level's board: 100 blocks, and 12 placed pieces of
// 5 cells each, deep in a screen tree that also holds objects without colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr float kBlock = 96;
constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr int kPieces = 12;
constexpr int kCellsPerPiece = 5;

// Centre of a block in the board's own space, with the board's middle at 0. The 4.5 is half of 10
// - 1, so column 0 lies at -432 and column 9 at 432; it has to change along with kColumns and
// kRows.
eng::Vec2 BlockCentre(int column, int row) {
    return {(static_cast<float>(column) - 4.5f) * kBlock,
            (static_cast<float>(row) - 4.5f) * kBlock};
}

// A fixed scene for the queries: a screen with plain objects, a tray, and a board that carries
// blocks and pieces with box colliders. It is filled once in the constructor and read through
// const access afterwards, so the benchmarks all measure the same world. OverBlock supplies query
// points in world space.
class BenchBoard {
  public:
    BenchBoard() {
        log_.SetEcho(false);
        world_.SetLog(log_);
        auto root = world_.CreateObject("UIRoot");
        auto screen = world_.CreateObject("LevelUI(Clone)", root);
        screen->transform().SetLocalPosition({540, 960, 0});
        // Screen furniture without colliders: the walk passes over it.
        for (int i = 0; i < 40; ++i) {
            world_.CreateObject("Label" + std::to_string(i), screen);
        }
        auto tray = world_.CreateObject("Temp", world_.CreateObject("Tray", screen));
        board_ = world_.CreateObject("LevelMap(Clone)", screen);
        // Relative to UIRoot the middle of the board is at (540, 1040), the sum of the screen's
        // offset and this one.
        board_->transform().SetLocalPosition({0, 80, 0});
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const eng::Vec2 c = BlockCentre(column, row);
                // Numbered row by row, so row 2, column 3 is "Kuai23". A box is as wide as the
                // spacing, which makes neighbours touch without gaps.
                AddBox("Kuai" + std::to_string(row * kColumns + column), board_, {c.x, c.y, 0},
                       {kBlock, kBlock});
            }
        }
        // Pieces lie on the board at two to a row of blocks, turned in steps of a quarter.
        for (int p = 0; p < kPieces; ++p) {
            auto piece = world_.CreateObject("Animal" + std::to_string(p) + "(Clone)", board_);
            // Even pieces start at column 0 and odd ones at column 5, with the row going up every
            // second piece: piece 7 sits at column 5, row 3. Twelve pieces use rows 0 to 5.
            const eng::Vec2 pivot = BlockCentre(p % 2 * 5, p / 2);
            piece->transform().SetLocalPosition({pivot.x, pivot.y, 0});
            piece->transform().SetLocalRotation(static_cast<float>(-90 * (p % 4)));
            // The scale of 2 goes with the half-sized cells below: a box of 48 at steps of 48
            // comes out as 96 at steps of 96, one block per cell. Change one and the other has to
            // follow.
            piece->transform().SetLocalScale({2, 2, 1});
            for (int cell = 0; cell < kCellsPerPiece; ++cell) {
                // Cell 0 lies on the pivot and has no number in its name; the others run from
                // "Image1" to "Image4" along the piece's own x axis.
                AddBox(cell == 0 ? "Image" : "Image" + std::to_string(cell), piece,
                       {static_cast<float>(cell) * kBlock / 2, 0, 0}, {kBlock / 2, kBlock / 2});
            }
            world_.CreateObject("Animale", piece);
        }
        for (int p = 0; p < 3; ++p) {
            world_.CreateObject("Waiting" + std::to_string(p), tray);
        }
    }

    const eng::World& world() const { return world_; }
    // A world point over the block at (column, row).
    eng::Vec2 OverBlock(int column, int row) const {
        const eng::Vec2 c = BlockCentre(column, row);
        // Goes through the board's transform, so the point stays right if the board or the screen
        // is moved.
        return board_->transform().TransformPoint({c.x, c.y, 0}).xy();
    }

  private:
    void AddBox(const std::string& name, const eng::Ref<eng::GameObject>& parent, eng::Vec3 at,
                eng::Vec2 size) {
        auto object = world_.CreateObject(name, parent);
        object->transform().SetLocalPosition(at);
        object->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    }

    // Declared before world_, so the log is built first and destroyed after the world that was
    // given it.
    eng::Log log_;
    eng::World world_;
    eng::Ref<eng::GameObject> board_;
};

// Built on the first call and then shared by the benchmarks. Each one calls it before its timed
// loop, so the building is not measured.
const BenchBoard& Board() {
    static const BenchBoard board;
    return board;
}

void BM_RaycastFromBlockCentre(benchmark::State& state) {
    const eng::Physics2D physics(Board().world());
    // The ray starts inside a block of row 8 and points down, towards the lower rows.
    const eng::Vec2 origin = Board().OverBlock(7, 8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics.Raycast(origin, {0, -1}));
    }
}
BENCHMARK(BM_RaycastFromBlockCentre);

void BM_RaycastMissingTheBoard(benchmark::State& state) {
    const eng::Physics2D physics(Board().world());
    for (auto _ : state) {
        // The board's left edge is at 540 - 480 = 60, and a piece turned left from column 0
        // reaches no further than -324. An upward ray at x = -2000 therefore meets no box, and
        // this times a query that finds nothing.
        benchmark::DoNotOptimize(physics.Raycast({-2000, 100}, {0, 1}));
    }
}
BENCHMARK(BM_RaycastMissingTheBoard);

void BM_RaycastAllAcrossTheBoard(benchmark::State& state) {
    const eng::Physics2D physics(Board().world());
    // Row 9 is the top row and its upper edge is 48 above the block's centre, so the ray starts
    // 452 above the board and crosses all ten blocks of column 2 on its way down.
    const eng::Vec2 origin = Board().OverBlock(2, 9) + eng::Vec2{0, 500};
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics.RaycastAll(origin, {0, -1}));
    }
}
BENCHMARK(BM_RaycastAllAcrossTheBoard);

void BM_OverlapPointAll(benchmark::State& state) {
    const eng::Physics2D physics(Board().world());
    const eng::Vec2 point = Board().OverBlock(1, 0);  // a block under a placed cell
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics.OverlapPointAll(point));
    }
}
BENCHMARK(BM_OverlapPointAll);

// What one drop of a five-cell piece asks: every cell's centre against the board.
void BM_PlacementTestOfOnePiece(benchmark::State& state) {
    const eng::Physics2D physics(Board().world());
    std::vector<eng::Vec2> cells;
    for (int i = 0; i < kCellsPerPiece; ++i) {
        // Five neighbouring blocks, columns 0 to 4 of the top row. The points are worked out
        // beforehand, so the loop times the queries alone, five to an iteration.
        cells.push_back(Board().OverBlock(i, 9));
    }
    for (auto _ : state) {
        for (const eng::Vec2 cell : cells) {
            benchmark::DoNotOptimize(physics.OverlapPointAll(cell));
        }
    }
}
BENCHMARK(BM_PlacementTestOfOnePiece);

}  // namespace

BENCHMARK_MAIN();
