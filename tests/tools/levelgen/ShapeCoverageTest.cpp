#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tools/levelgen/src/AnimalBody.h"
#include "tools/levelgen/src/AnimalCatalog.h"
#include "tools/levelgen/src/Polyomino.h"

namespace levelgen {
namespace {

TEST(Polyomino, CountsTheOneSidedShapesOfUpToFiveCells) {
    std::map<std::size_t, int> bySize;
    for (const auto& shape : Polyomino::AllOneSided(5)) {
        ++bySize[shape.size()];
    }
    EXPECT_EQ(bySize, (std::map<std::size_t, int>{{1, 1}, {2, 1}, {3, 2}, {4, 7}, {5, 18}}));
}

TEST(Polyomino, TellsMirrorImagesApartButNotTurns) {
    const std::vector<GridCell> l{{0, 0}, {0, 1}, {0, 2}, {1, 0}};
    const std::vector<GridCell> lTurned{{0, 0}, {1, 0}, {2, 0}, {0, -1}};
    const std::vector<GridCell> j{{1, 0}, {1, 1}, {1, 2}, {0, 0}};
    EXPECT_EQ(Polyomino::OneSidedKey(l), Polyomino::OneSidedKey(lTurned));
    EXPECT_NE(Polyomino::OneSidedKey(l), Polyomino::OneSidedKey(j));
    EXPECT_EQ(Polyomino::TurnsBetween(l, lTurned), 1);
    EXPECT_FALSE(Polyomino::TurnsBetween(l, j));
}

TEST(AnimalCatalog, CoversEveryOneSidedShapeOfUpToFiveCells) {
    std::set<std::vector<GridCell>> covered;
    const auto animals = AnimalCatalog::All();
    for (const AnimalDesign& entry : animals) {
        covered.insert(Polyomino::OneSidedKey(AnimalBody::Of(entry).cells));
    }
    for (const auto& shape : Polyomino::AllOneSided(5)) {
        EXPECT_TRUE(covered.count(shape) == 1)
            << "no animal has the shape " << Polyomino::Picture(shape);
    }
    EXPECT_GE(animals.size(), 30u);
}

TEST(AnimalCatalog, NamesKeepClearOfTheBoardsReservedWords) {
    std::set<std::string> names;
    for (const AnimalDesign& entry : AnimalCatalog::All()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
        for (const char* reserved : {"Ca", "Kua", "Imag", "Animale"}) {
            EXPECT_EQ(entry.name.find(reserved), std::string::npos)
                << entry.name << " contains " << reserved;
        }
        EXPECT_FALSE(entry.displayName.empty()) << entry.name;
    }
}

TEST(AnimalCatalog, EveryPieceIsOneConnectedShapeWithItsFaceOnTop) {
    for (const AnimalDesign& entry : AnimalCatalog::All()) {
        const AnimalBody body = AnimalBody::Of(entry);
        EXPECT_LE(body.cells.size(), 5u) << entry.name;
        // Connected: flood from the face reaches every cell.
        std::set<GridCell> reached{body.face};
        std::vector<GridCell> stack{body.face};
        while (!stack.empty()) {
            const GridCell c = stack.back();
            stack.pop_back();
            for (const GridCell step :
                 {GridCell{1, 0}, GridCell{-1, 0}, GridCell{0, 1}, GridCell{0, -1}}) {
                if (body.Has(c + step) && reached.insert(c + step).second) {
                    stack.push_back(c + step);
                }
            }
        }
        EXPECT_EQ(reached.size(), body.cells.size()) << entry.name;
        // The ears grow from the top of the face cell, so nothing may sit above it.
        EXPECT_FALSE(body.Has(body.face + GridCell{0, 1})) << entry.name;
    }
}

// A piece is held, turned and snapped by its most central cell, so that picking it up or
// turning it moves it as little as possible under the finger.
TEST(AnimalCatalog, EachPieceTurnsAboutItsMostCentralCell) {
    const std::map<std::string, GridCell> expected{
        {"Chick", {0, 0}},   // one cell
        {"Puppy", {0, 0}},   // a tie between two: the face
        {"Monkey", {1, 1}},  // the middle of the column, not the foot or the face
        {"Doxie", {1, 0}},   // four in a row: the first of the middle two
        {"Turtle", {1, 1}},  // the middle of the plus
        {"Snake", {2, 0}},   // five in a row: the middle one
    };
    std::size_t seen = 0;
    for (const AnimalDesign& entry : AnimalCatalog::All()) {
        const AnimalBody body = AnimalBody::Of(entry);
        EXPECT_TRUE(AnimalBody::IsMostCentral(body.cells, body.pivot)) << entry.name;
        EXPECT_TRUE(body.Has(body.pivot)) << entry.name;
        if (const auto it = expected.find(entry.name); it != expected.end()) {
            EXPECT_EQ(body.pivot, it->second) << entry.name;
            ++seen;
        }
    }
    EXPECT_EQ(seen, expected.size());
}

}  // namespace
}  // namespace levelgen
