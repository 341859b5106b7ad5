/*
 * Builds small object trees and checks what SetParent does to placement and child order, and which
 * objects the lookups find. A child's world placement is its local one carried through the
 * parent's scale, rotation and position, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Transform.h"

namespace {

// Allows 0.001 of difference in x and y, since scaling and rotating go through floating point. z
// is not compared.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(Hierarchy, SetParentKeepingWorldPlacement) {
    TestWorld t;
    auto board = t.world.CreateObject("Board");
    board->transform().SetLocalPosition({100, 200, 0});
    board->transform().SetLocalScale({2, 2, 1});
    auto piece = t.world.CreateObject("Piece");
    piece->transform().SetLocalPosition({140, 260, 0});
    piece->transform().SetLocalRotation(90);

    // True keeps the world placement and works out a new local one: (140 - 100) / 2 = 20 and (260
    // - 200) / 2 = 30. The local scale becomes 0.5 to cancel the board's 2.
    piece->SetParent(board, true);
    ExpectNear(piece->transform().position(), {140, 260, 0});
    ExpectNear(piece->transform().localPosition(), {20, 30, 0});
    EXPECT_NEAR(piece->transform().localScale().x, 0.5, 1e-4);
    EXPECT_NEAR(piece->transform().rotation(), 90, 1e-3);
    EXPECT_EQ(board->child(0), piece);
}

TEST(Hierarchy, SetParentKeepingLocalPlacement) {
    TestWorld t;
    auto board = t.world.CreateObject("Board");
    board->transform().SetLocalPosition({100, 200, 0});
    auto piece = t.world.CreateObject("Piece");
    piece->transform().SetLocalPosition({5, 6, 0});
    // False keeps the local position, so the world position shifts by the board's: 100 + 5 = 105
    // and 200 + 6 = 206.
    piece->SetParent(board, false);
    ExpectNear(piece->transform().localPosition(), {5, 6, 0});
    ExpectNear(piece->transform().position(), {105, 206, 0});
}

TEST(Hierarchy, ReparentedObjectBecomesTheLastChild) {
    TestWorld t;
    auto tray = t.world.CreateObject("Tray");
    auto a = t.world.CreateObject("A", tray);
    auto b = t.world.CreateObject("B", tray);
    auto board = t.world.CreateObject("Board");
    a->SetParent(board);
    // A comes back to its first parent but not to its first place: B moved up to index 0 when A
    // left.
    a->SetParent(tray);
    EXPECT_EQ(tray->child(0), b);
    EXPECT_EQ(tray->child(1), a);
}

TEST(Hierarchy, CannotParentUnderItsOwnDescendant) {
    TestWorld t;
    auto a = t.world.CreateObject("A");
    auto b = t.world.CreateObject("B", a);
    // B already hangs below A, so this would close a cycle without a root.
    EXPECT_THROW(a->SetParent(b), eng::EngineError);
}

TEST(Hierarchy, FindInTheSceneSeesActiveObjectsOnly) {
    TestWorld t;
    auto root = t.world.CreateObject("UIRoot");
    auto panel = t.world.CreateObject("Panel", root);
    auto close = t.world.CreateObject("Close", panel);
    EXPECT_EQ(t.world.Find("Close"), close);
    // Close keeps its own active flag, but an inactive ancestor is enough to hide it from the
    // scene-wide Find.
    panel->SetActive(false);
    EXPECT_FALSE(t.world.Find("Close"));
    EXPECT_EQ(root->FindChild("Panel/Close"), close);  // paths below an object see inactive ones
    EXPECT_EQ(root->transform().Find("Panel/Close")->gameObjectRef(), close);
    EXPECT_FALSE(root->FindChild("Close"));  // direct children only
}

TEST(Hierarchy, ChildOfARotatedParentTurnsWithIt) {
    TestWorld t;
    auto piece = t.world.CreateObject("Piece");
    auto cell = t.world.CreateObject("Image1", piece);
    cell->transform().SetLocalPosition({48, 0, 0});
    piece->transform().SetLocalRotation(-90);  // a quarter turn clockwise
    // Turning (48, 0) by -90 degrees gives (48 cos, 48 sin) = (0, -48), although the cell's local
    // position is unchanged.
    ExpectNear(cell->transform().position(), {0, -48, 0});
}

}  // namespace
