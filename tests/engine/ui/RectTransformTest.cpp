/*
 * Checks how a rectangle is worked out from anchors, pivot, anchored position and size delta, and
 * how setters and templates feed into those values. The anchors mark an area of the parent, the
 * size delta is added to that area's size, and the anchored position moves the pivot away from its
 * reference point in the area. Most tests set these inputs and compare the world rectangle with
 * numbers worked out by hand. Canvases are 1080 × 1920 units, with one test mapping them to other
 * screen sizes.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;

// Compares field by field with a small tolerance, as the values come out of float arithmetic
// through several levels.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// The inputs of one rectangle and the world rectangle they should give.
struct Placement {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect worldRect;  // inside a 400 × 200 parent whose lower-left corner is at (100, 50)
};

class RectResolution : public ::testing::TestWithParam<Placement> {};

TEST_P(RectResolution, ResolvesAgainstTheParentRect) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    auto parent = t.Box("Parent", canvas, {100, 50, 400, 200}, false);
    auto child = t.RectObject("Child", parent);
    auto& rt = UiTestWorld::Rect(child);
    const Placement& p = GetParam();
    rt.SetAnchorMin(p.anchorMin);
    rt.SetAnchorMax(p.anchorMax);
    rt.SetPivot(p.pivot);
    rt.SetAnchoredPosition(p.anchoredPosition);
    rt.SetSizeDelta(p.sizeDelta);

    ExpectRectNear(rt.WorldRect(), p.worldRect);
    // The local rectangle is measured from the pivot. For a pivot of (0.25, 0.75) and a size of
    // 400 × 200 it starts at (-100, -150).
    const Rect local = rt.rect();
    EXPECT_NEAR(local.x, -p.pivot.x * local.width, 1e-3);
    EXPECT_NEAR(local.y, -p.pivot.y * local.height, 1e-3);
}

// The middle of the parent is (300, 150), so a centred 40 × 20 rectangle starts at (280, 140), and
// with its pivot at the lower left and a move of (10, -5) at (310, 145). When stretched, the size
// delta adds to the parent's size: 400 - 20 = 380 and 200 - 40 = 160. Across the bottom the
// anchors span no height, so the 30 comes from the size delta alone.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectResolution,
    ::testing::Values(
        Placement{"centred point anchor",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {40, 20},
                  {280, 140, 40, 20}},
        Placement{"lower-left pivot, moved",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {10, -5},
                  {40, 20},
                  {310, 145, 40, 20}},
        Placement{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {460, 230, 40, 20}},
        Placement{"stretched, shrunk by the size delta",
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {0, 0},
                  {-20, -40},
                  {110, 70, 380, 160}},
        Placement{"stretched across the bottom",
                  {0, 0},
                  {1, 0},
                  {0.5f, 0},
                  {0, 10},
                  {0, 30},
                  {100, 60, 400, 30}},
        Placement{"stretched, pivot off centre, moved",
                  {0, 0},
                  {1, 1},
                  {0.25f, 0.75f},
                  {8, 4},
                  {0, 0},
                  {108, 54, 400, 200}}));

TEST(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchorsAndRoundTrip) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    // The edges must come out the same for each pivot, although the anchored position behind them
    // differs: with the offsets below it is 10 for x at pivot 0, and 10 - 0.5 * 40 = -10 at pivot
    // 0.5.
    for (const Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{1, 0.25f}}) {
        auto panel = t.RectObject("Panel", canvas);
        auto& rt = UiTestWorld::Rect(panel);
        rt.SetPivot(pivot);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetOffsetMin({10, 20});
        rt.SetOffsetMax({-30, -40});

        EXPECT_EQ(rt.offsetMin(), (Vec2{10, 20}));
        EXPECT_EQ(rt.offsetMax(), (Vec2{-30, -40}));
        // The offsets count inward from the canvas edges: the width loses 10 + 30 and the height
        // 20 + 40.
        ExpectRectNear(rt.WorldRect(), {10, 20, 1080 - 40, 1920 - 60});

        // Setting one edge leaves the other where it was.
        rt.SetOffsetMax({0, 0});
        EXPECT_EQ(rt.offsetMin(), (Vec2{10, 20}));
        ExpectRectNear(rt.WorldRect(), {10, 20, 1070, 1900});
    }
}

TEST(RectTransformTest, NestedRectsResolveThroughEveryLevel) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    auto outer = t.RectObject("Outer", canvas);
    auto& o = UiTestWorld::Rect(outer);
    o.SetAnchorMin({0, 0});
    o.SetAnchorMax({1, 1});
    o.SetOffsetMin({100, 100});
    o.SetOffsetMax({-100, -100});
    auto inner = t.RectObject("Inner", outer);
    auto& i = UiTestWorld::Rect(inner);
    // Anchored to the right half and the lower half of the outer rectangle, with no size of its
    // own, so it follows the outer one in both place and size.
    i.SetAnchorMin({0.5f, 0});
    i.SetAnchorMax({1, 0.5f});
    i.SetSizeDelta({0, 0});
    i.SetPivot({0, 0});
    auto leaf = t.Box("Leaf", inner, {10, 10, 20, 20}, false);

    // Outer spans 880 × 1720 from (100, 100); inner is its lower-right quarter.
    ExpectRectNear(i.WorldRect(), {540, 100, 440, 860});
    ExpectRectNear(UiTestWorld::Rect(leaf).WorldRect(), {550, 110, 20, 20});

    // Resizing the outer rect moves what is anchored in it.
    o.SetOffsetMin({0, 0});
    // The outer rectangle is now 980 × 1820 from the origin, so the inner one starts at 490 and
    // measures 490 × 910. No frame runs in between: the new values can be read at once.
    ExpectRectNear(i.WorldRect(), {490, 0, 490, 910});
}

TEST(RectTransformTest, ScaledCanvasMapsReferenceUnitsToScreenPixels) {
    UiTestWorld t;
    // Set before the canvas is created. Half the reference size in both directions gives a scale
    // factor of 0.5 whichever side is matched.
    t.device.SetScreen(540, 960);
    auto canvas = t.MakeCanvas("Canvas", {1080, 1920});
    auto& c = UiTestWorld::Rect(canvas);

    EXPECT_FLOAT_EQ(canvas->GetComponent<eng::Canvas>()->scaleFactor(), 0.5f);
    // The local rectangle stays in reference units around a centred pivot, while the world
    // rectangle is in screen pixels.
    ExpectRectNear(c.rect(), {-540, -960, 1080, 1920});
    ExpectRectNear(c.WorldRect(), {0, 0, 540, 960});

    auto corner = t.RectObject("Corner", canvas);
    auto& rt = UiTestWorld::Rect(corner);
    rt.SetAnchorMin({1, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({1, 1});
    rt.SetSizeDelta({100, 100});
    // 100 units are 50 pixels at this scale, so the corner piece starts at (540 - 50, 960 - 50).
    ExpectRectNear(rt.WorldRect(), {490, 910, 50, 50});

    // A wider screen matched on height keeps 1920 units tall.
    t.device.SetScreen(1536, 2048);
    canvas->GetComponent<eng::CanvasScaler>()->SetMatchWidthOrHeight(1);
    t.Frame();
    EXPECT_NEAR(c.rect().height, 1920, 1e-2);
    // The scale is 2048 / 1920, so the 1536 pixels of width amount to 1440 units.
    EXPECT_NEAR(c.rect().width, 1536 * 1920.0f / 2048, 1e-2);
    ExpectRectNear(c.WorldRect(), {0, 0, 1536, 2048});
}

TEST(RectTransformTest, ParentWithoutRectCountsAsZeroSizeAtItsOrigin) {
    UiTestWorld t;
    auto plain = t.world.CreateObject("Plain");
    // An object with a position but no rectangle, which is all the child has to resolve against.
    plain->transform().SetLocalPosition({300, 400, 0});
    auto child = t.RectObject("Child", plain);
    auto& rt = UiTestWorld::Rect(child);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({50, 30});
    rt.SetAnchoredPosition({10, 0});

    EXPECT_EQ(rt.parentRect(), (Rect{}));
    EXPECT_EQ(rt.localPosition(), (eng::Vec3{10, 0, 0}));
    // Stretched anchors over a parent of no size leave the size delta as the whole size. The pivot
    // lies at (310, 400), and half of 50 × 30 is taken off to reach the corner.
    ExpectRectNear(rt.WorldRect(), {285, 385, 50, 30});
}

TEST(RectTransformTest, SetParentKeepingWorldPlacementRecomputesTheAnchoredPosition) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    auto tray = t.Box("Tray", canvas, {0, 0, 1080, 400}, false);
    auto board = t.Box("Board", canvas, {90, 600, 900, 900}, false);
    // The scale makes world units and the board's own units differ, so an anchored position
    // computed without it would show up as wrong.
    UiTestWorld::Rect(board).SetLocalScale({2, 2, 1});
    auto piece = t.Box("Piece", tray, {500, 100, 48, 48}, false);
    const Rect before = UiTestWorld::Rect(piece).WorldRect();

    piece->SetParent(board, true);
    ExpectRectNear(UiTestWorld::Rect(piece).WorldRect(), before);
    // The piece must halve its own scale to keep its world size of 48 under a parent scaled by 2.
    EXPECT_NEAR(UiTestWorld::Rect(piece).localScale().x, 0.5f, 1e-5);

    // Moving the pivot in world space moves the anchored position in the board's units.
    UiTestWorld::Rect(piece).SetPosition({190, 700, 0});
    // The board's lower-left corner stays at (90, 600), so the values are (190 - 90) / 2 and (700
    // - 600) / 2.
    EXPECT_NEAR(UiTestWorld::Rect(piece).anchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(UiTestWorld::Rect(piece).anchoredPosition().y, 50, 1e-3);

    piece->SetParent(tray, false);
    // Without keeping the world placement, the anchored position is carried over as it is and the
    // piece lands elsewhere in the world.
    EXPECT_NEAR(UiTestWorld::Rect(piece).anchoredPosition().x, 50, 1e-3);
}

TEST(RectTransformTest, SetSizeWithCurrentAnchorsGivesTheRequestedSize) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    auto bar = t.RectObject("Bar", canvas);
    auto& rt = UiTestWorld::Rect(bar);
    // The anchors span half the canvas width, 540, but no height. The width asked for therefore
    // needs a size delta of 300 - 540 = -240.
    rt.SetAnchorMin({0.25f, 0.5f});
    rt.SetAnchorMax({0.75f, 0.5f});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);

    EXPECT_NEAR(rt.rect().width, 300, 1e-3);
    EXPECT_NEAR(rt.rect().height, 80, 1e-3);
    EXPECT_NEAR(rt.sizeDelta().x, 300 - 540, 1e-3);
}

TEST(RectTransformTest, TemplateOffsetsApplyWhateverTheOrderOfTheMembers) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    // The offsets stand before the anchors and the pivot they depend on. Applying the members as
    // they come would work the offsets out against values that change afterwards.
    auto panel = t.InstantiateJson("Panel", R"({
        "name": "Panel",
        "rect": {"offsetMin": [0, 132], "offsetMax": [0, -132],
                 "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1]},
        "children": [{"name": "Label", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                      "pivot": [0, 1], "sizeDelta": [200, 50], "rotation": 0,
                      "scale": [1, 1, 1]}}]
    })",
                                   canvas);
    auto& rt = UiTestWorld::Rect(panel);

    EXPECT_EQ(rt.offsetMin(), (Vec2{0, 132}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{0, -132}));
    ExpectRectNear(rt.WorldRect(), {0, 132, 1080, 1920 - 264});
    // The label hangs from the panel's upper-left corner at y = 1920 - 132 = 1788, and its height
    // of 50 goes downward from there.
    ExpectRectNear(UiTestWorld::Rect(panel->FindChild("Label")).WorldRect(),
                   {0, 1920 - 132 - 50, 200, 50});
}

TEST(RectTransformTest, ARectDoesNotTakeAPlainPosition) {
    UiTestWorld t;
    // A rectangle is placed through its anchors, so a plain position in its template is refused
    // with an error and not silently ignored.
    EXPECT_THROW(t.InstantiateJson("Bad", R"({"name": "Bad", "rect": {"position": [1, 2, 3]}})"),
                 eng::EngineError);
}

}  // namespace
