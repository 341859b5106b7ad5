#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"

namespace {

// Level 1: a 2 x 2 board (columns 0-1, rows 0-1) and two puppies, each two cells side by side
// with the pivot on the left one.
struct DropCase {
    const char* what;
    // Sets the board up (other pieces placed first), then gives the release point.
    std::function<eng::Vec2(PlayWorld&)> arrange;
    bool placed;
};

void PlacePuppy0AtTop(PlayWorld& w) {
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    ASSERT_TRUE(w.collect("Puppy0")->iStrrue);
}

class PieceDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(PieceDrop, TheReleaseDecidesBetweenSnapAndTray) {
    PlayWorld w;
    w.Open(1);
    const auto tray = w.screen()->Temp;
    const auto trayPosition = w.piece("Puppy1")->transform().localPosition();
    const eng::Vec2 release = GetParam().arrange(w);
    w.DragPiece("Puppy1", release);

    const auto puppy = w.collect("Puppy1");
    EXPECT_EQ(puppy->iStrrue, GetParam().placed);
    EXPECT_FALSE(puppy->IsDragging);
    const auto& cells = puppy->Such;
    ASSERT_EQ(cells.size(), 2U);
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->GetComponent<eng::BoxCollider2D>()->enabled(), GetParam().placed);
        EXPECT_EQ(cell->GetComponent<eng::Image>()->color().a, 0);
    }
    if (GetParam().placed) {
        EXPECT_TRUE(w.OnBoard("Puppy1"));
        const auto p = w.centre(w.piece("Puppy1"));
        const auto snapped = w.block("Kuai_0_0");
        EXPECT_NEAR(p.x, snapped.x, 0.01);
        EXPECT_NEAR(p.y, snapped.y, 0.01);
    } else {
        EXPECT_EQ(w.piece("Puppy1")->parent(), tray);
        const auto back = w.piece("Puppy1")->transform().localPosition();
        EXPECT_NEAR(back.x, trayPosition.x, 0.01);
        EXPECT_NEAR(back.y, trayPosition.y, 0.01);
        EXPECT_EQ(w.piece("Puppy1")->transform().localScale().x, 2);  // a phone
    }
}

INSTANTIATE_TEST_SUITE_P(
    Level1, PieceDrop,
    ::testing::Values(
        DropCase{"AllCellsOnFreeBlocks", [](PlayWorld& w) { return w.block("Kuai_0_0"); }, true},
        DropCase{"ACellOverTheRightEdge", [](PlayWorld& w) { return w.block("Kuai_1_0"); }, false},
        DropCase{"ACellOverAPlacedPiece",
                 [](PlayWorld& w) {
                     PlacePuppy0AtTop(w);
                     // Three quarter turns clockwise: the second cell stands above the pivot.
                     for (int i = 0; i < 3; ++i) {
                         w.TapPiece("Puppy1");
                     }
                     return w.block("Kuai_0_0");
                 },
                 false},
        DropCase{"ReleasedOverAPlacedPiece",
                 [](PlayWorld& w) {
                     PlacePuppy0AtTop(w);
                     return w.block("Kuai_0_1");
                 },
                 false},
        DropCase{"ReleasedOverTheBoardsMargin",
                 [](PlayWorld& w) {
                     const auto b = w.block("Kuai_0_0");
                     return eng::Vec2{b.x - 70, b.y};
                 },
                 false},
        DropCase{"ReleasedOverTheTopBar",
                 [](PlayWorld&) {
                     return eng::Vec2{540, 1800};
                 },
                 false}),
    [](const auto& param) { return std::string(param.param.what); });

// Level 7 has a bush lying on block (1, 2); a piece whose pivot lands on a free block but whose
// other cell lands on the bush is refused, and so is a release over the bush itself.
TEST(PieceDropOnObstacles, ACellOverAnObstacleLyingOnABlockIsRefused) {
    PlayWorld w;
    w.Open(7);
    const auto bush = w.centre(w.board()->FindChild("Ca_Bush_1"));
    ASSERT_NEAR(bush.x, w.block("Kuai_1_2").x, 0.01);
    // Kitty: the pivot on top, one cell below it and one below right. Pivot on (0, 3) does not
    // exist, so turn it: one clockwise turn puts the cells left of and below-left of the pivot.
    w.TapPiece("Kitty2");
    // Pivot on (2, 2): the cells land on (1, 2) - the bush - and (1, 1).
    w.DragPiece("Kitty2", w.block("Kuai_2_2"));
    EXPECT_FALSE(w.collect("Kitty2")->iStrrue);
    EXPECT_EQ(w.piece("Kitty2")->parent(), w.screen()->Temp);

    w.DragPiece("Chick1", bush);
    EXPECT_FALSE(w.collect("Chick1")->iStrrue);
    w.DragPiece("Chick1", w.block("Kuai_0_2"));
    EXPECT_TRUE(w.collect("Chick1")->iStrrue);
}

TEST(PieceDrag, WhileDraggingTheCellsShowHalfTransparentAndThePieceHangsOnTheBoard) {
    PlayWorld w;
    w.Open(3);
    const auto from = w.centre(w.piece("Chick0"));
    w.t.input.QueuePointerDown(0, from);
    w.t.Frames(1);
    w.t.input.QueuePointerMove(0, from + eng::Vec2{0, 200});
    w.t.Frames(1);
    w.t.input.QueuePointerMove(0, from + eng::Vec2{0, 400});
    w.t.Frames(1);
    const auto chick = w.collect("Chick0");
    EXPECT_TRUE(chick->IsDragging);
    EXPECT_TRUE(w.OnBoard("Chick0"));
    EXPECT_EQ(w.piece("Chick0")->transform().localScale().x, 2);  // 96-pixel blocks / 48
    EXPECT_EQ(chick->Such[0]->GetComponent<eng::Image>()->color().a, 0.5f);
    const auto pivot = w.centre(w.piece("Chick0"));
    EXPECT_NEAR(pivot.y, from.y + 400, 0.01);
    w.t.input.QueuePointerUp(0, from + eng::Vec2{0, 400});
    w.t.Frames(1);
    EXPECT_FALSE(chick->IsDragging);
}

TEST(PieceTap, FourTapsRestoreTheTurn) {
    PlayWorld w;
    w.Open(2);
    const auto kitty = w.piece("Kitty0");
    const float start = kitty->transform().localRotation();
    w.TapPiece("Kitty0");
    EXPECT_FLOAT_EQ(kitty->transform().localRotation(), start - 90);
    for (int i = 0; i < 3; ++i) {
        w.TapPiece("Kitty0");
    }
    const float turned = kitty->transform().localRotation();
    EXPECT_NEAR(std::fmod(turned - start, 360.0f), 0, 1e-3);
}

TEST(PieceTap, APlacedPieceAndTheUndoModeIgnoreTaps) {
    PlayWorld w;
    w.Open(1);
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    ASSERT_TRUE(w.collect("Puppy0")->iStrrue);
    w.collect("Puppy0")->TroundPoist();
    EXPECT_FLOAT_EQ(w.piece("Puppy0")->transform().localRotation(), 0);

    w.t.store.SetInt("Usedaoju", 1);
    w.TapPiece("Puppy1");
    EXPECT_FLOAT_EQ(w.piece("Puppy1")->transform().localRotation(), 0);
    w.t.store.SetInt("Usedaoju", 0);
    w.TapPiece("Puppy1");
    EXPECT_FLOAT_EQ(w.piece("Puppy1")->transform().localRotation(), -90);
}

TEST(PieceOnATablet, APieceReturnedToTheTrayIsHalfItsTraySize) {
    PlayWorld w(true);
    w.Open(1);
    EXPECT_EQ(w.piece("Puppy0")->transform().localScale().x, 2);
    w.DragPiece("Puppy0", w.block("Kuai_1_0"));
    EXPECT_FALSE(w.collect("Puppy0")->iStrrue);
    EXPECT_EQ(w.piece("Puppy0")->transform().localScale().x, 1);
}

}  // namespace
