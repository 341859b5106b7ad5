/*
 * Checks the two components that place other objects: a grid that arranges its children in cells,
 * and a scroll view that moves its content. The grid tests set up a container, let a frame pass
 * for the layout to run and then read the children's rectangles. The scroll tests drive the view
 * by pointer and read the content's anchored position, which runs from 0 at the left end to -1000
 * at the right. Frames matter here: settling, coasting and layout are observed only after some
 * have passed.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using eng::GridLayoutGroup;
using eng::Vec2;

// One combination of grid settings with the places it should give. The name is printed with a
// failed position.
struct GridCase {
    const char* what;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    eng::TextAnchor alignment;
    std::vector<Vec2> lowerLeftCorners;  // of the five cells, in child order
};

class GridPlacement : public ::testing::TestWithParam<GridCase> {};

// Five cells of 100 in a 600 × 400 container at the origin, two columns, spacing 10, padding
// 5 on the left and the top.
TEST_P(GridPlacement, PlacesTheChildrenInCells) {
    // Two columns make a block 210 wide and, with three rows, 320 high. From the upper left the
    // first cell starts at x = 5 and y = 400 - 5 - 100 = 295, and each further row is 110 lower.
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    auto tray = t.Box("Temp", canvas, {0, 0, 600, 400}, false);
    for (int i = 0; i < 5; ++i) {
        // Created at a size of 10, so the later check for 100 shows that the grid sets the size as
        // well as the place.
        t.Box("Cell" + std::to_string(i), tray, {0, 0, 10, 10});
    }
    auto grid = tray->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetPadding({5, 0, 5, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    const GridCase& c = GetParam();
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetChildAlignment(c.alignment);
    t.Frame();

    for (std::size_t i = 0; i < 5; ++i) {
        const eng::Rect r = UiTestWorld::Rect(tray->child(i)).WorldRect();
        EXPECT_NEAR(r.x, c.lowerLeftCorners[i].x, 1e-3) << c.what << " cell " << i;
        EXPECT_NEAR(r.y, c.lowerLeftCorners[i].y, 1e-3) << c.what << " cell " << i;
        EXPECT_NEAR(r.width, 100, 1e-3);
        EXPECT_NEAR(r.height, 100, 1e-3);
    }
}

// The start corner changes the order within the block, not where the block sits: from the lower
// right the first cell is at (115, 75), still in the upper left of the container. Filling by
// columns puts three cells in the first column and two in the second. Centring splits the free
// space after padding: (600 - 5 - 210) / 2 = 192.5, plus 5 gives x = 197.5, and (400 - 5 - 320) /
// 2 gives the lowest row y = 37.5.
INSTANTIATE_TEST_SUITE_P(
    Corners, GridPlacement,
    ::testing::Values(GridCase{"rows from the upper left",
                               GridLayoutGroup::Corner::UpperLeft,
                               GridLayoutGroup::Axis::Horizontal,
                               eng::TextAnchor::UpperLeft,
                               {{5, 295}, {115, 295}, {5, 185}, {115, 185}, {5, 75}}},
                      GridCase{"rows from the lower right",
                               GridLayoutGroup::Corner::LowerRight,
                               GridLayoutGroup::Axis::Horizontal,
                               eng::TextAnchor::UpperLeft,
                               {{115, 75}, {5, 75}, {115, 185}, {5, 185}, {115, 295}}},
                      GridCase{"columns from the upper left",
                               GridLayoutGroup::Corner::UpperLeft,
                               GridLayoutGroup::Axis::Vertical,
                               eng::TextAnchor::UpperLeft,
                               {{5, 295}, {5, 185}, {5, 75}, {115, 295}, {115, 185}}},
                      GridCase{"centred block",
                               GridLayoutGroup::Corner::UpperLeft,
                               GridLayoutGroup::Axis::Horizontal,
                               eng::TextAnchor::MiddleCenter,
                               {{197.5f, 257.5f},
                                {307.5f, 257.5f},
                                {197.5f, 147.5f},
                                {307.5f, 147.5f},
                                {197.5f, 37.5f}}}));

TEST(GridLayoutTest, FlexibleGridsFillRowsAsWideAsFitAndSkipInactiveChildren) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    // At a width of 350 three cells of 100 fit and a fourth would need 400.
    auto tray = t.Box("Temp", canvas, {0, 0, 350, 400}, false);
    for (int i = 0; i < 4; ++i) {
        t.Box("Cell" + std::to_string(i), tray, {0, 0, 10, 10});
    }
    tray->child(1)->SetActive(false);
    auto grid = tray->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    t.Frame();
    // Three fit across; the inactive child keeps its place and takes no cell.
    EXPECT_NEAR(UiTestWorld::Rect(tray->child(0)).WorldRect().x, 0, 1e-3);
    // The third child moves up into the second cell, since the inactive one before it is passed
    // over.
    EXPECT_NEAR(UiTestWorld::Rect(tray->child(2)).WorldRect().x, 100, 1e-3);
    EXPECT_NEAR(UiTestWorld::Rect(tray->child(3)).WorldRect().x, 200, 1e-3);
    EXPECT_NEAR(UiTestWorld::Rect(tray->child(1)).WorldRect().width, 10, 1e-3);
}

TEST(GridLayoutTest, ASwitchedOffGridLeavesTheChildrenWhereTheyAre) {
    UiTestWorld t;
    auto canvas = t.MakeCanvas();
    auto tray = t.Box("Temp", canvas, {0, 0, 600, 400}, false);
    auto piece = t.Box("Dog0", tray, {0, 0, 10, 10});
    auto grid = tray->AddComponent<GridLayoutGroup>();
    t.Frame();
    // The cell size was never set, so this also pins its default of 100 × 100.
    EXPECT_EQ(UiTestWorld::Rect(piece).sizeDelta(), (Vec2{100, 100}));

    grid->SetEnabled(false);
    // A place the grid would not choose. It has to survive several frames while the grid is off.
    UiTestWorld::Rect(piece).SetAnchoredPosition({-360, 0});
    t.Frames(3);
    EXPECT_EQ(UiTestWorld::Rect(piece).anchoredPosition(), (Vec2{-360, 0}));

    grid->SetEnabled(true);
    t.Frame();
    // Switching the grid on is enough to have it place the child again, with no other setting
    // touched.
    EXPECT_NE(UiTestWorld::Rect(piece).anchoredPosition(), (Vec2{-360, 0}));
}

// A 500 × 300 viewport at (100, 100) over a content three times as wide, scrolling sideways.
struct Scrolling : ::testing::Test {
    UiTestWorld t;
    eng::Ref<eng::GameObject> canvas = t.MakeCanvas();
    // These members build on one another, the view on the canvas and the content on the view, so
    // their order of declaration matters.
    eng::Ref<eng::GameObject> view = t.Box("Scroll View", canvas, {100, 100, 500, 300});
    eng::Ref<eng::GameObject> content = t.RectObject("Content", view);
    eng::Ref<eng::ScrollRect> scroll;

    Scrolling() {
        view->AddComponent<eng::Mask>();
        auto& rt = UiTestWorld::Rect(content);
        // Anchor and pivot both sit at the upper left, so position 0 lines up the left edges. The
        // right edges meet at 500 - 1500 = -1000.
        rt.SetAnchorMin({0, 1});
        rt.SetAnchorMax({0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({1500, 300});
        rt.SetAnchoredPosition({0, 0});
        content->AddComponent<eng::Image>();
        scroll = view->AddComponent<eng::ScrollRect>();
        // The helper returns a plain reference while the scroll view takes a shared one. It is
        // obtained from the object itself and cast back, because the base class hands out its own
        // type.
        scroll->SetContent(eng::Ref<eng::RectTransform>(
            std::dynamic_pointer_cast<eng::RectTransform>(rt.shared_from_this())));
        scroll->SetVertical(false);
    }
    Vec2 position() const { return UiTestWorld::Rect(content).anchoredPosition(); }
};

TEST_F(Scrolling, DraggingMovesTheContentWithTheFingerAndClampsAtBothEnds) {
    t.Press({500, 250});
    t.MoveTo({400, 260});
    t.MoveTo({100, 300});
    // The content moves by the full way from the press, 100 - 500 = -400, including the first
    // stretch that was needed to start the drag.
    EXPECT_NEAR(position().x, -400, 1e-3);
    EXPECT_NEAR(position().y, 0, 1e-3);  // vertical scrolling is off
    t.Release({100, 300});
    t.Frames(120);

    // Pulls 1450 to the left, more than the content can travel, and then gives it time to settle
    // at its limit. The drag back overshoots the other end in the same way.
    t.Drag({550, 250}, {-900, 250});
    t.Frames(120);
    EXPECT_NEAR(position().x, -1000, 1e-3);  // the content's right edge meets the viewport's

    t.Drag({120, 250}, {1200, 250});
    t.Frames(120);
    EXPECT_NEAR(position().x, 0, 1e-3);
}

TEST_F(Scrolling, AfterAQuickFlickTheContentCoastsAndStopsWithinBounds) {
    t.Press({500, 250});
    t.MoveTo({450, 250});
    t.MoveTo({350, 250});
    t.MoveTo({250, 250});
    EXPECT_NEAR(position().x, -250, 1e-3);
    t.Release({250, 250});
    // Taken before any frame runs, so that the next check measures movement after the release
    // alone.
    const float released = position().x;
    t.Frames(5);
    EXPECT_LT(position().x, released - 10);  // still moving
    t.Frames(600);
    // The velocity has to reach exactly zero and not just become small.
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
    EXPECT_GE(position().x, -1000 - 1e-3);

    // A press stops coasting at once.
    scroll->SetVelocity({-3000, 0});
    t.Frame();
    t.Press({300, 250});
    // Read after the press. The pointer is then held for five frames, in which the content may not
    // move.
    const float held = position().x;
    t.Frames(5);
    EXPECT_FLOAT_EQ(position().x, held);
    t.Release({300, 250});
}

TEST_F(Scrolling, AnItemCanPassItsDragOnToTheScrollView) {
    // As an item whose drag is mostly sideways hands the gesture to its list.
    struct PassOn : eng::Behaviour, eng::BeginDragHandler, eng::DragHandler, eng::EndDragHandler {
        // Drag events go to the nearest handler, and this one sits on the item, so the list would
        // hear nothing of the gesture unless all three calls are forwarded.
        std::string_view TypeName() const override { return "PassOn"; }
        eng::Ref<eng::ScrollRect> list;
        void OnBeginDrag(eng::PointerEventData& e) override { list->OnBeginDrag(e); }
        void OnDrag(eng::PointerEventData& e) override { list->OnDrag(e); }
        void OnEndDrag(eng::PointerEventData& e) override { list->OnEndDrag(e); }
    };
    auto item = t.Box("Item", content, {0, 0, 200, 300});
    // The list is set before the first press because the handlers use it without checking.
    item->AddComponent<PassOn>()->list = scroll;
    t.Press({150, 250});
    t.MoveTo({100, 250});
    t.MoveTo({50, 250});
    // Same rule as for a direct drag: 50 - 150 = -100 from the point of the press.
    EXPECT_NEAR(position().x, -100, 1e-3);
    t.Release({50, 250});
}

}  // namespace
