#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "PlayWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/play/DropPreview.h"
#include "game/play/PieceFit.h"

namespace {

// Level 1: a 2 x 2 board (columns 0-1, rows 0-1) and two puppies, each two cells side by side
// with the pivot on the left one.
struct Release {
    eng::Vec2 via;  // where the last move event left the pointer
    eng::Vec2 at;   // where it was let go
};
Release Still(eng::Vec2 at) {
    return {at, at};
}
eng::Vec2 Between(eng::Vec2 a, eng::Vec2 b) {
    return (a + b) * 0.5f;
}

struct DropCase {
    const char* what;
    // Sets the board up (other pieces placed first), then gives the release.
    std::function<Release(PlayWorld&)> arrange;
    // The block the pivot lands on; nullptr: the piece goes back to the tray.
    const char* snapsTo;
};

void PlacePuppy0AtTop(PlayWorld& w) {
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    ASSERT_TRUE(w.collect("Puppy0")->iStrrue);
}

const DropCase kLevel1Drops[] = {
    {"AllCellsOnFreeBlocks", [](PlayWorld& w) { return Still(w.block("Kuai_0_0")); }, "Kuai_0_0"},
    {"ACellOverTheRightEdge", [](PlayWorld& w) { return Still(w.block("Kuai_1_0")); }, nullptr},
    {"ACellOverAPlacedPiece",
     [](PlayWorld& w) {
         PlacePuppy0AtTop(w);
         // Three quarter turns clockwise: the second cell stands above the pivot.
         for (int i = 0; i < 3; ++i) {
             w.TapPiece("Puppy1");
         }
         return Still(w.block("Kuai_0_0"));
     },
     nullptr},
    {"ReleasedOverAPlacedPiece",
     [](PlayWorld& w) {
         PlacePuppy0AtTop(w);
         return Still(w.block("Kuai_0_1"));
     },
     nullptr},
    {"ReleasedOverTheBoardsMargin",
     [](PlayWorld& w) {
         const auto b = w.block("Kuai_0_0");
         return Still({b.x - 70, b.y});
     },
     nullptr},
    {"ReleasedOverTheTopBar",
     [](PlayWorld& w) {
         const auto& screen = w.t.device;
         return Still({static_cast<float>(screen.screenWidth()) / 2,
                       static_cast<float>(screen.screenHeight()) - 120});
     },
     nullptr},
    // The pointer moves on between the last drag step and the release: the release decides.
    {"FlickedFromAMisfitOntoAFit",
     [](PlayWorld& w) {
         return Release{w.block("Kuai_1_0"), w.block("Kuai_0_0")};
     },
     "Kuai_0_0"},
    {"FlickedFromAFitOverTheEdge",
     [](PlayWorld& w) {
         return Release{w.block("Kuai_0_0"), w.block("Kuai_1_0")};
     },
     nullptr},
    {"FlickedFromAFitOntoAPlacedPiece",
     [](PlayWorld& w) {
         PlacePuppy0AtTop(w);
         return Release{w.block("Kuai_0_0"), w.block("Kuai_0_1")};
     },
     nullptr},
    {"FlickedFromAFitOffTheBoard",
     [](PlayWorld& w) {
         const auto b = w.block("Kuai_0_0");
         return Release{b, {b.x - 70, b.y}};
     },
     nullptr},
    // A point on the line between two blocks belongs to the right one, and to the upper one.
    {"OnTheLineBetweenTheColumns",
     [](PlayWorld& w) { return Still(Between(w.block("Kuai_0_0"), w.block("Kuai_1_0"))); },
     nullptr},
    {"OnTheLineBetweenTheRows",
     [](PlayWorld& w) { return Still(Between(w.block("Kuai_0_0"), w.block("Kuai_0_1"))); },
     "Kuai_0_1"},
    {"FlickedOntoTheLineBetweenTheColumns",
     [](PlayWorld& w) {
         return Release{w.block("Kuai_0_0"), Between(w.block("Kuai_0_0"), w.block("Kuai_1_0"))};
     },
     nullptr},
    {"JustLeftOfTheLineBetweenTheColumns",
     [](PlayWorld& w) {
         return Still(Between(w.block("Kuai_0_0"), w.block("Kuai_1_0")) - eng::Vec2{0.5f, 0});
     },
     "Kuai_0_0"},
};

class PieceDrop : public ::testing::TestWithParam<std::tuple<bool, DropCase>> {};

TEST_P(PieceDrop, TheReleaseDecidesBetweenSnapAndTray) {
    const auto& [tablet, drop] = GetParam();
    PlayWorld w(tablet);
    w.Open(1);
    const auto tray = w.screen()->Temp;
    const auto trayPosition = w.piece("Puppy1")->transform().localPosition();
    const auto trayScale = w.piece("Puppy1")->transform().localScale();
    const Release release = drop.arrange(w);
    w.FlickPiece("Puppy1", release.via, release.at);

    const auto puppy = w.collect("Puppy1");
    const bool placed = drop.snapsTo != nullptr;
    EXPECT_EQ(puppy->iStrrue, placed);
    EXPECT_FALSE(puppy->IsDragging);
    const auto& cells = puppy->Such;
    ASSERT_EQ(cells.size(), 2U);
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->GetComponent<eng::BoxCollider2D>()->enabled(), placed);
        EXPECT_EQ(cell->GetComponent<eng::Image>()->color().a, 0);
    }
    // Nothing stays lit once the piece is let go.
    EXPECT_TRUE(puppy->preview().lit().empty());
    if (placed) {
        EXPECT_TRUE(w.OnBoard("Puppy1"));
        const auto p = w.centre(w.piece("Puppy1"));
        const auto snapped = w.block(drop.snapsTo);
        EXPECT_NEAR(p.x, snapped.x, 0.01);
        EXPECT_NEAR(p.y, snapped.y, 0.01);
        // Every cell on a block of its own.
        std::set<std::string> covered;
        for (const auto& cell : cells) {
            const auto c = w.centre(cell);
            const auto block = game::PieceFit::BlockAt(w.t.world, c);
            ASSERT_TRUE(block) << c.x << ", " << c.y;
            EXPECT_NEAR(w.centre(block).x, c.x, 0.01);
            EXPECT_NEAR(w.centre(block).y, c.y, 0.01);
            covered.insert(block->name());
        }
        EXPECT_EQ(covered.size(), 2U);
    } else {
        EXPECT_EQ(w.piece("Puppy1")->parent(), tray);
        w.Settle();
        const auto back = w.piece("Puppy1")->transform().localPosition();
        EXPECT_NEAR(back.x, trayPosition.x, 0.01);
        EXPECT_NEAR(back.y, trayPosition.y, 0.01);
        const auto scale = w.piece("Puppy1")->transform().localScale();
        EXPECT_EQ(scale.x, trayScale.x);
        EXPECT_EQ(scale.y, trayScale.y);
        EXPECT_EQ(scale.z, trayScale.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Level1, PieceDrop,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kLevel1Drops)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param) ? "Tablet" : "Phone") +
                                    std::get<1>(param.param).what;
                         });

// The fault a real mouse showed: the last move over a fit, the release over a misfit. Level 1
// must not be won with a block still empty.
TEST(PieceDropFlick, NoLevelIsWonWithAnEmptyBlock) {
    PlayWorld w;
    w.Open(1);
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    ASSERT_TRUE(w.collect("Puppy0")->iStrrue);
    w.FlickPiece("Puppy1", w.block("Kuai_0_0"), w.block("Kuai_1_0"));
    w.Settle();
    EXPECT_FALSE(w.collect("Puppy1")->iStrrue);
    EXPECT_FALSE(w.screen()->won());
    EXPECT_FALSE(w.t.store.HasKey("Win1"));
    EXPECT_FALSE(w.screen()->WinA->activeSelf());

    w.FlickPiece("Puppy1", w.block("Kuai_1_0"), w.block("Kuai_0_0"));
    w.t.Frames(2);
    EXPECT_TRUE(w.screen()->won());
    EXPECT_EQ(w.t.store.GetString("Win1"), "1");
}

// Level 3: column 0 and column 2 are three blocks high, column 1 has a hole at the bottom.
// The bunny stands three cells high about its middle cell.
struct HoleCase {
    const char* what;
    const char* piece;
    const char* via;
    // A block, or "hole" for where block (1, 0) is missing.
    const char* at;
    bool placed;
};

eng::Vec2 Spot(PlayWorld& w, const std::string& name) {
    if (name == "hole") {
        return {w.block("Kuai_1_1").x, w.block("Kuai_0_0").y};
    }
    return w.block(name);
}

class PieceDropOverAHole : public ::testing::TestWithParam<HoleCase> {};

TEST_P(PieceDropOverAHole, OnlyAReleaseWhereEveryCellFitsStays) {
    const HoleCase& c = GetParam();
    PlayWorld w;
    w.Open(3);
    w.FlickPiece(c.piece, Spot(w, c.via), Spot(w, c.at));
    w.Settle();
    EXPECT_EQ(w.collect(c.piece)->iStrrue, c.placed);
    EXPECT_EQ(w.OnBoard(c.piece), c.placed);
    if (c.placed) {
        const auto p = w.centre(w.piece(c.piece));
        EXPECT_NEAR(p.x, Spot(w, c.at).x, 0.01);
        EXPECT_NEAR(p.y, Spot(w, c.at).y, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Level3, PieceDropOverAHole,
    ::testing::Values(HoleCase{"ChickFlickedIntoTheHole", "Chick0", "Kuai_0_0", "hole", false},
                      HoleCase{"ChickFlickedOutOfTheHole", "Chick0", "hole", "Kuai_1_1", true},
                      HoleCase{"BunnyFlickedOverTheHole", "Bunny1", "Kuai_2_1", "Kuai_1_1", false},
                      HoleCase{"BunnyFlickedOntoAColumn", "Bunny1", "Kuai_1_1", "Kuai_0_1", true}),
    [](const auto& param) { return std::string(param.param.what); });

// Level 7 has a bush lying on block (1, 2); a piece whose pivot lands on a free block but whose
// other cell lands on the bush is refused, and so is a release over the bush itself.
TEST(PieceDropOnObstacles, ACellOverAnObstacleLyingOnABlockIsRefused) {
    PlayWorld w;
    w.Open(7);
    const auto bush = w.centre(w.board()->FindChild("Ca_Bush_1"));
    ASSERT_NEAR(bush.x, w.block("Kuai_1_2").x, 0.01);
    // Kitty: the pivot in the corner, one cell above it and one to its right. Pivot on (1, 1):
    // the cells land on (1, 2) - the bush - and (2, 1).
    w.DragPiece("Kitty2", w.block("Kuai_1_1"));
    EXPECT_FALSE(w.collect("Kitty2")->iStrrue);
    EXPECT_EQ(w.piece("Kitty2")->parent(), w.screen()->Temp);
    // Pivot on (0, 1): (0, 2) and (1, 1) are free.
    w.DragPiece("Kitty2", w.block("Kuai_0_1"));
    EXPECT_TRUE(w.collect("Kitty2")->iStrrue);

    w.DragPiece("Chick1", bush);
    EXPECT_FALSE(w.collect("Chick1")->iStrrue);
    w.DragPiece("Chick1", w.block("Kuai_2_2"));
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

// A refused piece comes back the size of its neighbours, on both layouts.
class PieceRefused : public ::testing::TestWithParam<bool> {};

TEST_P(PieceRefused, ComesBackAtItsTrayScale) {
    PlayWorld w(GetParam());
    w.Open(1);
    const auto neighbour = w.piece("Puppy1")->transform().localScale();
    ASSERT_EQ(w.piece("Puppy0")->transform().localScale().x, 2);
    w.DragPiece("Puppy0", w.block("Kuai_1_0"));
    ASSERT_FALSE(w.collect("Puppy0")->iStrrue);
    EXPECT_EQ(w.piece("Puppy0")->parent(), w.screen()->Temp);
    w.Settle();
    const auto back = w.piece("Puppy0")->transform().localScale();
    EXPECT_EQ(back.x, neighbour.x);
    EXPECT_EQ(back.y, neighbour.y);
    EXPECT_EQ(back.z, neighbour.z);
    EXPECT_EQ(back.x, 2);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, PieceRefused, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Tablet" : "Phone"; });

// While dragging, the blocks the cells would cover light up when the piece fits there, and
// nothing is lit where it would not.
TEST(PieceDrag, ThePreviewLightsTheBlocksOfAFitOnly) {
    PlayWorld w;
    w.Open(1);
    const auto from = w.centre(w.piece("Puppy0"));
    const auto puppy = w.collect("Puppy0");
    auto lit = [&] {
        std::set<std::string> names;
        for (const auto& block : puppy->preview().lit()) {
            names.insert(block->name());
            EXPECT_EQ(block->GetComponent<eng::Image>()->color(), game::DropPreview::kLit);
        }
        return names;
    };
    const auto ownColour = w.board()->FindChild("Kuai_0_0")->GetComponent<eng::Image>()->color();
    w.t.input.QueuePointerDown(0, from);
    w.t.Frames(1);
    w.t.input.QueuePointerMove(0, w.block("Kuai_0_0"));
    w.t.Frames(1);
    EXPECT_EQ(lit(), (std::set<std::string>{"Kuai_0_0", "Kuai_1_0"}));
    w.t.input.QueuePointerMove(0, w.block("Kuai_1_0"));  // the second cell off the board
    w.t.Frames(1);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(w.board()->FindChild("Kuai_0_0")->GetComponent<eng::Image>()->color(), ownColour);
    w.t.input.QueuePointerMove(0, w.block("Kuai_0_1"));
    w.t.Frames(1);
    EXPECT_EQ(lit(), (std::set<std::string>{"Kuai_0_1", "Kuai_1_1"}));
    w.t.input.QueuePointerUp(0, w.block("Kuai_0_1"));
    w.t.Frames(1);
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(puppy->iStrrue);
    for (const char* name : {"Kuai_0_1", "Kuai_1_1"}) {
        EXPECT_EQ(w.board()->FindChild(name)->GetComponent<eng::Image>()->color(), ownColour);
    }
}

// A good drop snaps with its sound and a short settle of the animal; a refused one glides back
// into its slot, though it is back in the tray from the release on; a tap on a piece clicks.
TEST(PieceFeel, SoundsSettleAndGlideLeaveTheDecisionAlone) {
    PlayWorld w;
    w.Open(1);
    w.TapPiece("Puppy1");
    EXPECT_EQ(w.audio.PlayCount("Click"), 1);
    w.TapPiece("Puppy1");
    w.TapPiece("Puppy1");
    w.TapPiece("Puppy1");  // a whole turn: as it was

    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    EXPECT_TRUE(w.collect("Puppy0")->iStrrue);
    EXPECT_TRUE(w.audio.Played("Snap"));
    const auto animal = w.collect("Puppy0")->Animale;
    EXPECT_GT(animal->transform().localScale().x, 1.0f);
    w.Settle();
    EXPECT_FLOAT_EQ(animal->transform().localScale().x, 1.0f);

    const auto slot = w.piece("Puppy1")->transform().localPosition();
    w.DragPiece("Puppy1", w.block("Kuai_1_0"));
    const auto puppy = w.collect("Puppy1");
    EXPECT_FALSE(puppy->iStrrue);
    EXPECT_EQ(w.piece("Puppy1")->parent(), w.screen()->Temp);
    EXPECT_EQ(w.audio.PlayCount("Snap"), 1);
    const auto gliding = w.piece("Puppy1")->transform().localPosition();
    EXPECT_GT(std::abs(gliding.y - slot.y), 50);
    w.Settle();
    const auto back = w.piece("Puppy1")->transform().localPosition();
    EXPECT_NEAR(back.x, slot.x, 0.01);
    EXPECT_NEAR(back.y, slot.y, 0.01);

    // A button that closes its own screen is still heard.
    const auto clicks = w.audio.PlayCount("Click");
    w.Tap(w.centre(w.t.world.Find("BackHome")));
    EXPECT_FALSE(w.ui().IsOpen("LevelUI"));
    EXPECT_EQ(w.audio.PlayCount("Click"), clicks + 1);
    w.t.Frames(2);
    EXPECT_EQ(w.audio.PlayCount("Click"), clicks + 1);
}

// The carried piece draws above the animals already on the board, and drops back to the
// board's order once placed.
TEST(PieceDrag, TheCarriedPieceDrawsAboveThePlacedAnimals) {
    PlayWorld w;
    w.Open(1);
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    const auto placedAnimal = w.collect("Puppy0")->Animale->GetComponent<eng::Canvas>();
    ASSERT_TRUE(placedAnimal->overrideSorting());
    const auto from = w.centre(w.piece("Puppy1"));
    w.t.input.QueuePointerDown(0, from);
    w.t.Frames(1);
    w.t.input.QueuePointerMove(0, w.block("Kuai_0_1"));
    w.t.Frames(1);
    const auto carried = w.piece("Puppy1")->GetComponent<eng::Canvas>();
    const auto carriedAnimal = w.collect("Puppy1")->Animale->GetComponent<eng::Canvas>();
    EXPECT_TRUE(carried->overrideSorting());
    EXPECT_GT(carried->sortingOrder(), placedAnimal->sortingOrder());
    EXPECT_GT(carriedAnimal->sortingOrder(), carried->sortingOrder());
    w.t.input.QueuePointerUp(0, w.block("Kuai_0_0"));
    w.t.Frames(1);
    ASSERT_TRUE(w.collect("Puppy1")->iStrrue);
    EXPECT_FALSE(carried->overrideSorting());
    EXPECT_EQ(carriedAnimal->sortingOrder(), placedAnimal->sortingOrder());
}

// The fit can be asked of a piece lying in the tray, at any turn, without moving it: what a hint
// needs to find a place for it.
TEST(PieceFitQuery, AnswersForAnyBlockAndTurnAndLeavesThePieceAlone) {
    PlayWorld w;
    w.Open(1);
    const auto puppy = w.collect("Puppy0");
    const auto before = w.piece("Puppy0")->transform().localPosition();
    const auto block = [&](const char* name) {
        return w.board()->FindChild(name);
    };
    struct Ask {
        const char* block;
        float rotation;
        bool fits;
    };
    const Ask asks[] = {
        {"Kuai_0_0", 0, true},    {"Kuai_1_0", 0, false},  {"Kuai_1_0", -180, true},
        {"Kuai_0_0", -90, false}, {"Kuai_0_1", -90, true}, {"Kuai_1_1", -270, false},
    };
    for (const Ask& ask : asks) {
        const game::Landing landing = game::PieceFit::Onto(*puppy, block(ask.block), ask.rotation);
        EXPECT_EQ(landing.fits, ask.fits) << ask.block << " at " << ask.rotation;
        EXPECT_EQ(landing.block, block(ask.block));
        ASSERT_EQ(landing.covered.size(), 2U);
        EXPECT_EQ(landing.covered[0], block(ask.block)) << "the pivot lands on the block";
    }
    EXPECT_EQ(w.piece("Puppy0")->transform().localPosition(), before);
    EXPECT_EQ(w.piece("Puppy0")->parent(), w.screen()->Temp);
    // Once Puppy1 lies on the top row, the top row is no longer free for Puppy0.
    w.DragPiece("Puppy1", w.block("Kuai_0_1"));
    ASSERT_TRUE(w.collect("Puppy1")->iStrrue);
    EXPECT_FALSE(game::PieceFit::Onto(*puppy, block("Kuai_0_1"), 0).fits);
    EXPECT_TRUE(game::PieceFit::Onto(*puppy, block("Kuai_0_0"), 0).fits);
}

}  // namespace
