/*
 * Checks what ray queries against box colliders return: the collider met, the distance along the
 * ray and the point of contact. Each test builds its own PhysicsWorld, places boxes whose edges
 * are easy to work out and compares the results with distances derived by hand. A table of rays
 * covers one upright box seen from outside, and separate tests cover starts inside, several boxes,
 * transforms, switched-off colliders and degenerate input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PhysicsWorld.h"
#include "engine/core/EngineError.h"

namespace {

using eng::Vec2;

constexpr float kTolerance = 1e-3f;

TEST(Raycast, StartingInsideMeetsTheColliderAtDistanceZero) {
    PhysicsWorld w;
    auto block = w.Box("Kuai1", {100, 100, 0}, {50, 50});

    // The box spans 75..125 on both axes, so these are its centre, an inner point and its very
    // corner: the edge counts as inside.
    for (const Vec2 origin : {Vec2{100, 100}, Vec2{110, 90}, Vec2{125, 125}}) {
        const auto hit = w.physics.Raycast(origin, {0, -1});
        ASSERT_TRUE(hit.has_value()) << origin.x << "," << origin.y;
        EXPECT_EQ(hit->collider, block);
        // Compared exactly, without kTolerance: a start inside gives zero itself and hands back
        // the origin unchanged.
        EXPECT_EQ(hit->distance, 0.0f);
        EXPECT_EQ(hit->point, origin);
    }
}

struct RayCase {
    const char* what;
    Vec2 origin;
    Vec2 direction;
    float maxDistance;
    bool hits;
    // `distance` and `point` are compared only in rows where `hits` is true; rows that miss fill
    // them with zeros.
    float distance;
    Vec2 point;

    // GoogleTest finds this by argument-dependent lookup and prints the row's description instead
    // of its raw bytes.
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.what; }
};

class RayFromOutside : public ::testing::TestWithParam<RayCase> {};

// One box spanning x 80..120, y 90..110.
TEST_P(RayFromOutside, MeetsTheNearestFaceOrMisses) {
    const RayCase& c = GetParam();
    PhysicsWorld w;
    w.Box("Kuai", {100, 100, 0}, {40, 20});

    const auto hit = w.physics.Raycast(c.origin, c.direction, c.maxDistance);

    // Fatal, so a row that should hit but misses ends here instead of reading an empty optional
    // below.
    ASSERT_EQ(hit.has_value(), c.hits) << c.what;
    if (c.hits) {
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.what;
        EXPECT_NEAR(hit->point.x, c.point.x, kTolerance) << c.what;
        EXPECT_NEAR(hit->point.y, c.point.y, kTolerance) << c.what;
    }
}

const float kInf = eng::Physics2D::kUnlimited;
const float kSqrt2 = std::sqrt(2.0f);

// Distances are world lengths whatever the direction's length: {0, -7} from y 200 to the top face
// at 110 gives 90. Through the left face the ray moves 20 in x and 5 in y, hence 20 * sqrt(1 +
// 0.25 * 0.25). The limit is inclusive, so 90 still hits and 89.9 does not. The top-left pair
// brackets the corner: after 20 steps in x the ray is at y 109.5, under the top at 110, or at
// 110.5, over it.
INSTANTIATE_TEST_SUITE_P(
    Faces, RayFromOutside,
    ::testing::Values(
        RayCase{"down onto the top face", {100, 200}, {0, -1}, kInf, true, 90, {100, 110}},
        RayCase{"up onto the bottom face", {100, 0}, {0, 1}, kInf, true, 90, {100, 90}},
        RayCase{"right onto the left face", {0, 100}, {1, 0}, kInf, true, 80, {80, 100}},
        RayCase{"left onto the right face", {200, 95}, {-1, 0}, kInf, true, 80, {120, 95}},
        RayCase{"direction not of unit length", {100, 200}, {0, -7}, kInf, true, 90, {100, 110}},
        RayCase{"diagonal onto the corner", {70, 80}, {1, 1}, kInf, true, 10 * kSqrt2, {80, 90}},
        RayCase{"diagonal through the left face",
                {60, 95},
                {1, 0.25f},
                kInf,
                true,
                20 * std::sqrt(1.0625f),
                {80, 100}},
        RayCase{"exactly as far as allowed", {100, 200}, {0, -1}, 90, true, 90, {100, 110}},
        RayCase{"pointing away", {100, 200}, {0, 1}, kInf, false, 0, {}},
        RayCase{"passing beside", {0, 200}, {1, 0}, kInf, false, 0, {}},
        RayCase{"just inside the top-left corner",
                {60, 89.5f},
                {1, 1},
                kInf,
                true,
                20 * kSqrt2,
                {80, 109.5f}},
        RayCase{"just past the top-left corner", {60, 90.5f}, {1, 1}, kInf, false, 0, {}},
        RayCase{"too short", {100, 200}, {0, -1}, 89.9f, false, 0, {}}));

TEST(Raycast, ReportsTheNearestOfSeveralAndAllInOrder) {
    PhysicsWorld w;
    // Far is created before Near, so results in creation order would fail. Near's top face is at y
    // -80 and Far's at -280; Beside starts at x 80, clear of the ray.
    auto far = w.Box("Far", {0, -300, 0}, {40, 40});
    auto near = w.Box("Near", {0, -100, 0}, {40, 40});
    w.Box("Beside", {100, -200, 0}, {40, 40});

    const auto hit = w.physics.Raycast({0, 0}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->distance, 80, kTolerance);

    const auto all = w.physics.RaycastAll({0, 0}, {0, -1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    EXPECT_NEAR(all[1].distance, 280, kTolerance);

    // A limit of 200 keeps Near at 80 and drops Far at 280.
    EXPECT_EQ(w.physics.RaycastAll({0, 0}, {0, -1}, 200).size(), 1u);
}

TEST(Raycast, StartingInsideSeveralReportsTheTopmost) {
    PhysicsWorld w;
    auto board = w.world.CreateObject("LevelMap(Clone)");
    w.Box("Kuai3", {0, 0, 0}, {96, 96}, board);
    auto obstacle = w.Box("Ca1", {0, 0, 0}, {96, 96}, board);
    auto piece = w.world.CreateObject("Piece", board);
    auto cell = w.Box("Image", {10, 0, 0}, {96, 96}, piece);

    // The point (5, 5) lies in all three boxes, so every distance is 0 and cannot rank them. The
    // hierarchy does: the box created last under the board comes first, the reverse of creation
    // order.
    const auto hit = w.physics.Raycast({5, 5}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, cell);
    EXPECT_EQ(hit->distance, 0.0f);

    const auto all = w.physics.RaycastAll({5, 5}, {0, -1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(NameOf(all[0].collider), "Image");
    EXPECT_EQ(NameOf(all[1].collider), "Ca1");
    EXPECT_EQ(NameOf(all[2].collider), "Kuai3");

    cell->SetEnabled(false);
    EXPECT_EQ(w.physics.Raycast({5, 5}, {0, -1})->collider, obstacle);
}

TEST(Raycast, FollowsARotatedBox) {
    PhysicsWorld w;
    // A 20 x 20 square turned 45 degrees: a diamond with corners 10 * sqrt(2) from its centre.
    w.Box("Diamond", {0, 0, 0}, {20, 20}, {}, 45);
    const float corner = 10 * kSqrt2;

    const auto top = w.physics.Raycast({0, 50}, {0, -1});
    ASSERT_TRUE(top.has_value());
    // The corner is about 14.142 above the centre, so the distance is about 35.858.
    EXPECT_NEAR(top->distance, 50 - corner, kTolerance);

    // Beside the corner the slanted edge lies lower than an upright box's top face would.
    const auto slanted = w.physics.Raycast({12, 50}, {0, -1});
    ASSERT_TRUE(slanted.has_value());
    // The upper right edge is the line x + y = 14.142. At x = 12 it is at y = 2.142, which makes
    // the distance about 47.858.
    EXPECT_NEAR(slanted->distance, 50 - (corner - 12), kTolerance);

    // An upright box would reach x = 10; the diamond's corner reaches further.
    EXPECT_TRUE(w.physics.Raycast({13.5f, 0}, {0, -1}).has_value());
    // The point (9, 9) would be inside an upright box, but its sum of 18 is beyond the diamond's
    // edge at 14.142, and the ray leads away.
    EXPECT_FALSE(w.physics.Raycast({9, 9}, {0, 1}, 0.5f).has_value());
}

TEST(Raycast, FollowsTheScaleAndRotationOfParents) {
    PhysicsWorld w;
    auto parent = w.world.CreateObject("Board");
    parent->transform().SetLocalPosition({200, 0, 0});
    parent->transform().SetLocalScale({2, 3, 1});
    auto box = w.Box("Cell", {10, 10, 0}, {10, 10}, parent);
    // World: centre (220, 30), 20 wide and 30 high: x 210..230, y 15..45.

    const auto down = w.physics.Raycast({220, 100}, {0, -1});
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->distance, 55, kTolerance);
    const auto right = w.physics.Raycast({0, 30}, {1, 0});
    ASSERT_TRUE(right.has_value());
    EXPECT_NEAR(right->distance, 210, kTolerance);

    // The offset is in local space, so it is scaled too: 5 local units are 10 pixels.
    box->SetOffset({5, 0});
    EXPECT_NEAR(w.physics.Raycast({0, 30}, {1, 0})->distance, 220, kTolerance);

    // A quarter turn of the parent swaps the box's extents: the parent maps local x to world y.
    box->SetOffset({0, 0});
    // Scale applies first, then rotation, then translation: local (10, 10) becomes (20, 30), then
    // (-30, 20), then (170, 20).
    parent->transform().SetLocalRotation(90);
    // Centre now (200 - 30, 20) = (170, 20); extents 30 wide and 20 high: y 10..30.
    const auto turned = w.physics.Raycast({170, 100}, {0, -1});
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(turned->distance, 70, kTolerance);
    EXPECT_NEAR(w.physics.Raycast({0, 20}, {1, 0})->distance, 155, kTolerance);
}

TEST(Raycast, SkipsDisabledInactiveAndDestroyed) {
    PhysicsWorld w;
    // The boxes stand in one line below the origin, so the first hit shows which nearer ones were
    // skipped.
    auto bottom = w.Box("Bottom", {0, -300, 0}, {40, 40});
    auto disabled = w.Box("Disabled", {0, -100, 0}, {40, 40});
    disabled->SetEnabled(false);
    auto hiddenParent = w.world.CreateObject("Hidden");
    w.Box("UnderHidden", {0, -150, 0}, {40, 40}, hiddenParent);
    hiddenParent->SetActive(false);
    auto doomed = w.Box("Doomed", {0, -200, 0}, {40, 40});

    // Destruction takes effect at the end of the frame.
    w.world.Destroy(doomed->gameObjectRef());
    EXPECT_EQ(NameOf(w.physics.Raycast({0, 0}, {0, -1})->collider), "Doomed");
    w.Frames(1);

    const auto hit = w.physics.Raycast({0, 0}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, bottom);
    EXPECT_EQ(w.physics.RaycastAll({0, 0}, {0, -1}).size(), 1u);

    // Switched back on from far to near, so each newly restored box hides the one found before it.
    hiddenParent->SetActive(true);
    EXPECT_EQ(NameOf(w.physics.Raycast({0, 0}, {0, -1})->collider), "UnderHidden");
    disabled->SetEnabled(true);
    EXPECT_EQ(NameOf(w.physics.Raycast({0, 0}, {0, -1})->collider), "Disabled");
}

TEST(Raycast, BoxesWithoutAreaAreNeverMet) {
    PhysicsWorld w;
    // Area is lost in three ways: a zero size, a zero scale and a negative size, which is not read
    // as its absolute value.
    w.Box("Flat", {0, -100, 0}, {40, 0});
    w.Box("Squashed", {0, -200, 0}, {40, 40}, {}, 0, {0, 1, 1});
    w.Box("Negative", {0, -300, 0}, {-40, 40});

    EXPECT_FALSE(w.physics.Raycast({0, 0}, {0, -1}).has_value());
    EXPECT_TRUE(w.physics.OverlapPointAll({0, -200}).empty());
}

TEST(Raycast, AZeroDirectionIsAnError) {
    PhysicsWorld w;
    w.Box("Kuai", {0, 0, 0}, {40, 40});
    // The origin is inside the box, yet the call throws instead of reporting a hit at distance 0.
    EXPECT_THROW(w.physics.Raycast({0, 0}, {0, 0}), eng::EngineError);
    EXPECT_THROW(w.physics.RaycastAll({0, 0}, {0, 0}), eng::EngineError);
}

}  // namespace
