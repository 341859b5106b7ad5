#include <gtest/gtest.h>

#include <algorithm>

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

TEST_F(Board, EdgesCountAsInside) {
    EXPECT_EQ(Names(w.physics.OverlapPointAll({48, 0})), (std::vector<std::string>{"Kuai7"}));
    EXPECT_EQ(Names(w.physics.OverlapPointAll({48, -48})), (std::vector<std::string>{"Kuai7"}));
    EXPECT_TRUE(w.physics.OverlapPointAll({48.01f, 0}).empty());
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
    EXPECT_EQ(Names(w.physics.OverlapPointAll({158, 74})), (std::vector<std::string>{"Cell"}));
    EXPECT_TRUE(w.physics.OverlapPointAll({60, 50}).empty());
}

}  // namespace
