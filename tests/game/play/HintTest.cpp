#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PlayWorld.h"
#include "game/play/BoardSnapshot.h"
#include "game/play/HintSolver.h"
#include "game/play/LevelHint.h"
#include "game/play/PieceFit.h"
#include "game/solver/Board.h"
#include "game/solver/PuzzleSolver.h"

namespace {

using game::GridCell;
using game::Hint;
using game::HintBoard;
using game::HintSolver;
using game::PieceShape;

// A 3 x 2 block with one cell apart at (5, 0); a 2 x 2 square, a domino and a single cell.
HintBoard Fixture() {
    HintBoard board;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            board.free.push_back({x, y});
        }
    }
    board.free.push_back({5, 0});
    board.pieces.push_back({PieceShape::FromCells({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0, 0}), {}});
    board.pieces.push_back({PieceShape::FromCells({{0, 0}, {1, 0}}, {0, 0}), {}});
    board.pieces.push_back({PieceShape::FromCells({{0, 0}}, {0, 0}), {}});
    return board;
}

// The pieces still in the tray can all be placed around the ones on the board.
bool Finishable(const HintBoard& board) {
    std::set<GridCell> taken;
    std::vector<PieceShape> rest;
    for (const auto& piece : board.pieces) {
        if (piece.placedOn) {
            taken.insert(piece.placedOn->begin(), piece.placedOn->end());
        } else {
            rest.push_back(piece.shape);
        }
    }
    std::vector<GridCell> open;
    for (const GridCell cell : board.free) {
        if (!taken.contains(cell)) {
            open.push_back(cell);
        }
    }
    return game::PuzzleSolver(game::Board(open), rest).Solve().has_value();
}

TEST(HintSolver, APlaceHintIsAMoveOfASolution) {
    auto board = Fixture();
    board.pieces[2].placedOn = std::vector<GridCell>{{5, 0}};
    // Follow the hints one by one: each lands on free, untaken cells and keeps the level
    // finishable, until the tray is empty.
    for (int step = 0; step < 2; ++step) {
        const auto hint = HintSolver::Find(board);
        ASSERT_TRUE(hint) << step;
        ASSERT_EQ(hint->kind, Hint::Kind::Place) << step;
        EXPECT_FALSE(board.pieces[hint->piece].placedOn) << "a piece from the tray";
        EXPECT_EQ(hint->cells, board.pieces[hint->piece].shape.CellsAt(hint->placement));
        for (const GridCell cell : hint->cells) {
            EXPECT_NE(std::find(board.free.begin(), board.free.end(), cell), board.free.end());
            for (const auto& other : board.pieces) {
                if (other.placedOn) {
                    EXPECT_EQ(std::count(other.placedOn->begin(), other.placedOn->end(), cell), 0);
                }
            }
        }
        board.pieces[hint->piece].placedOn = hint->cells;
        EXPECT_TRUE(Finishable(board)) << step;
    }
    EXPECT_FALSE(HintSolver::Find(board)) << "nothing left in the tray";
}

TEST(HintSolver, ABlockingPlacementNamesThePieceToTakeBack) {
    auto board = Fixture();
    // The single cell sits harmlessly on the cell apart; the domino along the bottom leaves
    // the square no room. Only taking the domino back helps.
    board.pieces[2].placedOn = std::vector<GridCell>{{5, 0}};
    board.pieces[1].placedOn = std::vector<GridCell>{{0, 0}, {1, 0}};
    ASSERT_FALSE(Finishable(board));
    const auto hint = HintSolver::Find(board);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->kind, Hint::Kind::TakeBack);
    EXPECT_EQ(hint->piece, 1u);

    // When no single piece frees the way, the first one on the board is named.
    board.free.erase(std::find(board.free.begin(), board.free.end(), GridCell{5, 0}));
    board.free.push_back({2, 5});
    board.pieces[2].placedOn = std::vector<GridCell>{{1, 1}};
    const auto stuck = HintSolver::Find(board);
    ASSERT_TRUE(stuck);
    EXPECT_EQ(stuck->kind, Hint::Kind::TakeBack);
    EXPECT_EQ(stuck->piece, 1u);
}

// ---------------------------------------------------------------- on the level screen

eng::Ref<game::LevelHint> HintButton(PlayWorld& w) {
    return w.screen()
        ->gameObject()
        .transform()
        .Find("InfoBar/Hint")
        ->GetComponent<game::LevelHint>();
}

int Revoke(PlayWorld& w) {
    return w.t.store.GetInt("Revoke", 5);
}

// Taps the hinted piece to the hinted turn and drags it onto the hinted pivot block.
void Follow(PlayWorld& w, const game::BoardSnapshot& before, const Hint& hint) {
    const auto piece = before.pieces[hint.piece];
    const std::string name = piece->name();
    const int taps = ((hint.placement.turns - before.turns[hint.piece]) % 4 + 4) % 4;
    for (int i = 0; i < taps; ++i) {
        w.TapPiece(name);
        w.t.Frames(20);  // the turn's tween
    }
    w.DragPiece(name, w.centre(before.blockAt.at(hint.placement.pivot)));
    w.t.Frames(30);
}

TEST(LevelHint, LightsWhereAPieceGoesAsTheDropRuleSeesItAndFollowingTheHintsWins) {
    for (const bool tablet : {false, true}) {
        PlayWorld w(tablet);
        w.t.store.SetInt("Revoke", 20);
        w.Open(5);
        const auto button = HintButton(w);
        ASSERT_TRUE(button);
        int hints = 0;
        while (!w.screen()->won() && hints < 10) {
            const auto before = game::BoardSnapshot::Read(w.screen().Get());
            button->ShowHint();
            ++hints;
            ASSERT_TRUE(button->shown()) << hints;
            const Hint hint = *button->shown();
            ASSERT_EQ(hint.kind, Hint::Kind::Place);
            EXPECT_EQ(Revoke(w), 20 - hints);
            const auto piece = before.pieces[hint.piece];
            EXPECT_EQ(button->glowingPiece(), piece);
            EXPECT_TRUE(piece->FindChild("HintLight(Clone)")) << "the piece glows";

            // The lit blocks are the ones the drop rule gives the piece there.
            const auto collect = piece->GetComponent<game::AnimalCollect>();
            const auto landing =
                game::PieceFit::Onto(collect.Get(), before.blockAt.at(hint.placement.pivot),
                                     -90.0f * static_cast<float>(hint.placement.turns));
            EXPECT_TRUE(landing.fits);
            std::vector<eng::Ref<eng::GameObject>> lit = button->litBlocks();
            auto covered = landing.covered;
            auto byName = [](const auto& a, const auto& b) {
                return a->name() < b->name();
            };
            std::sort(lit.begin(), lit.end(), byName);
            std::sort(covered.begin(), covered.end(), byName);
            EXPECT_EQ(lit, covered);

            Follow(w, before, hint);
            EXPECT_TRUE(w.OnBoard(piece->name())) << piece->name() << " stayed where it was sent";
        }
        EXPECT_TRUE(w.screen()->won()) << (tablet ? "tablet" : "phone");
        // The win ends the last hint's lights at once.
        w.t.Frames(1);
        EXPECT_FALSE(button->shown());
        for (const auto& piece : w.screen()->ScanBoard()) {
            EXPECT_FALSE(piece->FindChild("HintLight(Clone)")) << piece->name();
        }
    }
}

TEST(LevelHint, ABlockingPieceOnTheBoardIsNamedToTakeBack) {
    PlayWorld w;
    w.Open(5);
    // A place for the first tray piece, as it lies, that leaves the rest no way to finish.
    const auto start = game::BoardSnapshot::Read(w.screen().Get());
    std::optional<GridCell> blocking;
    for (const GridCell cell : start.board.free) {
        auto board = start.board;
        const auto cells = board.pieces[0].shape.CellsAt({cell, start.turns[0]});
        const bool onFree = std::all_of(cells.begin(), cells.end(), [&](GridCell c) {
            return std::find(board.free.begin(), board.free.end(), c) != board.free.end();
        });
        board.pieces[0].placedOn = cells;
        if (onFree && !Finishable(board)) {
            blocking = cell;
            break;
        }
    }
    ASSERT_TRUE(blocking);
    const std::string name = start.pieces[0]->name();
    w.DragPiece(name, w.centre(start.blockAt.at(*blocking)));
    ASSERT_TRUE(w.OnBoard(name));

    const auto button = HintButton(w);
    button->ShowHint();
    ASSERT_TRUE(button->shown());
    EXPECT_EQ(button->shown()->kind, Hint::Kind::TakeBack);
    EXPECT_EQ(button->glowingPiece()->name(), name);
    EXPECT_TRUE(button->litBlocks().empty());
    EXPECT_EQ(Revoke(w), 4);
    // A few seconds on, the glow is gone by itself.
    const auto piece = button->glowingPiece();
    w.t.Frames(static_cast<int>(game::LevelHint::kShownSeconds * 60) + 5);
    EXPECT_FALSE(button->shown());
    EXPECT_FALSE(piece->FindChild("HintLight(Clone)"));
}

TEST(LevelHint, WithoutUndoItemsTheUndoItemScreenOpensAndNothingIsShown) {
    for (const bool tablet : {false, true}) {
        PlayWorld w(tablet);
        w.t.store.SetInt("Revoke", 0);
        w.Open(5);
        const auto button = HintButton(w);
        // A real tap on the button, as the player gives it.
        w.Tap(w.centre(button->gameObjectRef()));
        EXPECT_TRUE(w.ui().IsOpen("RevokeUI"));
        EXPECT_FALSE(button->shown());
        EXPECT_EQ(Revoke(w), 0);
        for (const auto& piece : w.screen()->Temp->children()) {
            EXPECT_FALSE(piece->FindChild("HintLight(Clone)")) << piece->name();
        }
    }
}

}  // namespace
