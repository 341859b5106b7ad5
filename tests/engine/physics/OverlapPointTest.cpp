#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsWorld.h"
#include "engine/core/Json.h"
#include "engine/data/Instantiate.h"

namespace {

using eng::Vec2;

std::vector<std::string> Names(const std::vector<eng::Ref<eng::BoxCollider2D>>& colliders) {
    std::vector<std::string> out;
    for (const auto& c : colliders) {
        out.push_back(NameOf(c));
    }
    return out;
}

// A block, an obstacle over part of it and a placed piece's cell over another part.
struct Board : ::testing::Test {
    PhysicsWorld w;
    eng::Ref<eng::GameObject> board = w.world.CreateObject("LevelMap(Clone)");
    eng::Ref<eng::BoxCollider2D> block = w.Box("Kuai7", {0, 0, 0}, {96, 96}, board);
    eng::Ref<eng::BoxCollider2D> obstacle = w.Box("Ca2", {40, 40, 0}, {40, 40}, board);
    eng::Ref<eng::GameObject> piece = w.world.CreateObject("Cat(Clone)", board);
    eng::Ref<eng::BoxCollider2D> cell = w.Box("Image", {-40, -40, 0}, {40, 40}, piece);
};

TEST_F(Board, ReportsEveryContainingColliderTopmostFirst) {
    EXPECT_EQ(Names(w.physics.OverlapPointAll({0, 0})), (std::vector<std::string>{"Kuai7"}));
    EXPECT_EQ(Names(w.physics.OverlapPointAll({40, 40})),
              (std::vector<std::string>{"Ca2", "Kuai7"}));
    EXPECT_EQ(Names(w.physics.OverlapPointAll({-40, -40})),
              (std::vector<std::string>{"Image", "Kuai7"}));
    EXPECT_TRUE(w.physics.OverlapPointAll({200, 0}).empty());
}

// Four blocks edge to edge, as on a board: every point of the square they cover, the lines
// between them included, lies in exactly one block.
TEST(EdgeToEdge, APointOnASharedEdgeBelongsToExactlyOneBlock) {
    PhysicsWorld w;
    for (const auto& [name, x, y] : {std::tuple{"Kuai_0_0", 48.0f, 48.0f},
                                     {"Kuai_1_0", 144.0f, 48.0f},
                                     {"Kuai_0_1", 48.0f, 144.0f},
                                     {"Kuai_1_1", 144.0f, 144.0f}}) {
        w.Box(name, {x, y, 0}, {96, 96});
    }
    struct Case {
        Vec2 point;
        std::vector<std::string> in;
    };
    const Case cases[] = {
        {{96, 48}, {"Kuai_1_0"}},      // the line between two columns: the right one
        {{48, 96}, {"Kuai_0_1"}},      // between two rows: the upper one
        {{96, 96}, {"Kuai_1_1"}},      // the corner all four share
        {{0, 0}, {"Kuai_0_0"}},        // the outer lower-left corner is inside
        {{192, 48}, {}},               // the outer right edge is outside
        {{48, 192}, {}},               // and so is the outer upper edge
        {{95.99f, 48}, {"Kuai_0_0"}},  // just left of the line
        {{191.99f, 191.99f}, {"Kuai_1_1"}},
        {{-0.01f, 48}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(w.physics.OverlapPointAll(c.point)), c.in)
            << c.point.x << ", " << c.point.y;
    }
}

TEST_F(Board, IgnoresDisabledCollidersAndInactiveObjects) {
    cell->SetEnabled(false);
    EXPECT_EQ(Names(w.physics.OverlapPointAll({-40, -40})), (std::vector<std::string>{"Kuai7"}));
    cell->SetEnabled(true);
    piece->SetActive(false);
    EXPECT_EQ(Names(w.physics.OverlapPointAll({-40, -40})), (std::vector<std::string>{"Kuai7"}));
    board->SetActive(false);
    EXPECT_TRUE(w.physics.OverlapPointAll({0, 0}).empty());
}

TEST_F(Board, IgnoresDestroyedObjectsOnceTheFrameEnds) {
    w.world.Destroy(piece);
    w.Frames(1);
    EXPECT_EQ(Names(w.physics.OverlapPointAll({-40, -40})), (std::vector<std::string>{"Kuai7"}));
}

TEST_F(Board, FollowsAPieceMovedAndTurnedAfterwards) {
    // The piece turns a quarter clockwise about its origin: its cell moves from (-40, -40) to
    // (-40, 40), onto the top-left corner of the block.
    piece->transform().SetLocalRotation(-90);
    EXPECT_EQ(Names(w.physics.OverlapPointAll({-40, 40})),
              (std::vector<std::string>{"Image", "Kuai7"}));
    EXPECT_EQ(Names(w.physics.OverlapPointAll({-40, -40})), (std::vector<std::string>{"Kuai7"}));

    piece->transform().SetLocalPosition({500, 0, 0});
    EXPECT_EQ(Names(w.physics.OverlapPointAll({460, 40})), (std::vector<std::string>{"Image"}));
}

TEST(BoxCollider2DTemplate, ReadsSizeAndOffset) {
    PhysicsWorld w;
    const auto tree = eng::Json::parse(R"({
        "name": "Cell", "transform": {"position": [100, 50, 0]},
        "components": [{"type": "BoxCollider2D", "size": [96, 48], "offset": [10, 0]}]
    })");
    auto object = eng::BuildTree(w.world, tree, "Cell.json", {}, "");
    auto collider = object->GetComponent<eng::BoxCollider2D>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->size(), (Vec2{96, 48}));
    EXPECT_EQ(collider->offset(), (Vec2{10, 0}));
    // x from 62 to 158, y from 26 to 74.
    EXPECT_EQ(Names(w.physics.OverlapPointAll({62, 26})), (std::vector<std::string>{"Cell"}));
    EXPECT_EQ(Names(w.physics.OverlapPointAll({157.9f, 73.9f})),
              (std::vector<std::string>{"Cell"}));
    EXPECT_TRUE(w.physics.OverlapPointAll({60, 50}).empty());
    EXPECT_TRUE(w.physics.OverlapPointAll({158, 50}).empty());
}

}  // namespace
