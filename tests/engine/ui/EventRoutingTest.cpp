/*
 * Exercises how a pointer gesture picks its target and which objects hear about it. Tests lay out
 * boxes on one canvas, attach recorders, then tap, drag or move a pointer through the test world,
 * or ask directly for the top hit. Recorders write entries such as "Above.down" into one shared
 * journal, so comparing the whole journal also checks the order across objects. Later siblings lie
 * above earlier ones, and several tests depend on that when they create a lower box first.
 * Coordinates have their origin at the lower left of the canvas.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RaycastFilter.h"

namespace {

using eng::Vec2;
using Journal = std::vector<std::string>;

// Lets hits through inside one rectangle, as a pass-through overlay does.
class HoleFilter : public eng::Behaviour, public eng::RaycastFilter {
  public:
    std::string_view TypeName() const override { return "HoleFilter"; }
    eng::Rect hole;
    // With the hole {400, 400, 200, 200} a hit at (500, 500) is refused, while one at (390, 500)
    // stands because 390 lies left of the hole.
    bool IsRaycastLocationValid(Vec2 p) const override { return !hole.Contains(p); }
};

// Fails on the press with a standard exception. Its type name and the exception's text both turn
// up in the log line that the failing-handler test expects, so changing either breaks that test.
class ThrowingHandler : public eng::Behaviour, public eng::PointerDownHandler {
  public:
    std::string_view TypeName() const override { return "ThrowingHandler"; }
    void OnPointerDown(eng::PointerEventData&) override { throw std::runtime_error("boom"); }
};

struct Routing : ::testing::Test {
    // Must stay the first member: the initializer of the canvas below already uses it, and members
    // are initialized in declaration order.
    UiTestWorld t;
    eng::Ref<eng::GameObject> canvas = t.MakeCanvas();
    // Shared with the recorders, so that entries from different objects end up in a single
    // sequence.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // Attaches a press recorder and points it at the fixture's journal before any input can reach
    // it.
    eng::Ref<TapRecorder> Taps(const eng::Ref<eng::GameObject>& object) {
        auto r = object->AddComponent<TapRecorder>();
        r->journal = journal;
        return r;
    }
    eng::Ref<DragRecorder> Drags(const eng::Ref<eng::GameObject>& object) {
        auto r = object->AddComponent<DragRecorder>();
        r->journal = journal;
        return r;
    }
    // Tells whether an entry occurred at all. Tests that care about order compare the whole
    // journal instead.
    bool Has(const std::string& entry) const {
        return std::find(journal->begin(), journal->end(), entry) != journal->end();
    }
};

TEST_F(Routing, TheTopmostTargetTakesPressReleaseAndClick) {
    auto below = t.Box("Below", canvas, {100, 100, 200, 200});
    auto above = t.Box("Above", canvas, {150, 150, 200, 200});
    Taps(below);
    Taps(above);

    t.Tap({200, 200});
    // The exit comes last because the pointer leaves the object once it has been lifted. The lower
    // box is covered at (200, 200) and so contributes no entry.
    EXPECT_EQ(*journal,
              (Journal{"Above.enter", "Above.down", "Above.up", "Above.click", "Above.exit"}));

    journal->clear();
    t.Tap({120, 120});  // only the lower one is there
    EXPECT_TRUE(Has("Below.click"));
    EXPECT_FALSE(Has("Above.click"));
}

TEST_F(Routing, AGraphicThatIsNoRaycastTargetLetsTheHitThrough) {
    auto below = t.Box("Below", canvas, {100, 100, 200, 200});
    auto label = t.Box("Label", canvas, {100, 100, 200, 200});
    // The label covers the same area and lies on top, so without this line it would be the hit and
    // the box below would hear nothing.
    label->GetComponent<eng::Image>()->SetRaycastTarget(false);
    Taps(below);
    t.Tap({150, 150});
    EXPECT_TRUE(Has("Below.click"));
}

// One horizontal movement and what it should count as. In each case listed below exactly one of
// the two flags is set.
struct Movement {
    float distance;
    bool clicks;
    bool drags;
};

class ClickOrDrag : public Routing, public ::testing::WithParamInterface<Movement> {};

TEST_P(ClickOrDrag, ADragStartsBeyondTenPixelsAndCancelsTheClick) {
    auto piece = t.Box("Piece", canvas, {100, 100, 300, 300});
    Taps(piece);
    auto drags = Drags(piece);
    const Movement m = GetParam();

    // Starts and ends well inside the 300-unit piece, so a lost click can only come from the
    // distance and not from leaving the object.
    t.Drag({200, 200}, {200 + m.distance, 200}, 2);
    EXPECT_EQ(Has("Piece.click"), m.clicks);
    EXPECT_EQ(Has("Piece.begin"), m.drags);
    EXPECT_EQ(Has("Piece.end"), m.drags);
    EXPECT_TRUE(Has("Piece.up"));  // the pressed object hears the release either way
    // Crossing the threshold has to deliver drag events too, and not just the begin and the end.
    EXPECT_EQ(drags->drags > 0, m.drags);
}

// A distance of exactly 10 is still a click and 10.5 is already a drag, which pins the comparison
// as strictly greater.
INSTANTIATE_TEST_SUITE_P(Threshold, ClickOrDrag,
                         ::testing::Values(Movement{0, true, false}, Movement{10, true, false},
                                           Movement{10.5f, false, true},
                                           Movement{80, false, true}));

TEST_F(Routing, DragEventsGoToTheNearestAncestorThatHandlesThem) {
    auto list = t.Box("List", canvas, {0, 0, 1080, 600});
    auto row = t.Box("Row", list, {0, 100, 1080, 100}, false);
    // In canvas coordinates the button spans (20, 110) to (220, 190), so the press at (100, 150)
    // lands on it and the release at (100, 300) is over the list alone.
    auto button = t.Box("Button", row, {20, 10, 200, 80});
    Taps(button);
    Drags(list);

    t.Drag({100, 150}, {100, 300});
    // The press went to the button; the drag to the list, which took the press off the button.
    EXPECT_EQ(*journal, (Journal{"Button.enter", "Button.down", "List.begin", "Button.up",
                                 "Button.exit", "List.end"}));
    EXPECT_FALSE(Has("Button.click"));
}

TEST_F(Routing, AGroupWithHitsOffTakesItsSubtreeOutOfHitTests) {
    auto board = t.Box("Board", canvas, {0, 0, 1080, 1080});
    auto piece = t.Box("Piece", canvas, {400, 400, 200, 200});
    // A child without a recorder: it is the top hit at (450, 450), and turning hits off on its
    // parent's group must remove it as well.
    auto cell = t.Box("Cell", piece, {0, 0, 100, 100});
    Taps(board);
    Taps(piece);
    auto group = piece->AddComponent<eng::CanvasGroup>();

    EXPECT_EQ(t.TopHit({450, 450}), cell);
    group->SetBlocksRaycasts(false);
    // The board is an earlier sibling, so it can only be hit here once the piece and its cell have
    // both dropped out.
    EXPECT_EQ(t.TopHit({450, 450}), board);
    t.Tap({450, 450});
    EXPECT_TRUE(Has("Board.click"));
    EXPECT_FALSE(Has("Piece.click"));

    // A disabled group no longer counts.
    group->SetEnabled(false);
    EXPECT_EQ(t.TopHit({450, 450}), cell);
}

TEST_F(Routing, ARaycastFilterRefusesHitsOnItsObjectAndBelow) {
    auto button = t.Box("Button", canvas, {400, 400, 200, 200});
    auto overlay = t.Box("Overlay", canvas, {0, 0, 1080, 1920});
    // The child covers the whole overlay and is what the pointer meets first. The filter sits on
    // the parent, so the tap in the hole gets through only if filters on ancestors are asked too.
    auto dim = t.Box("Dim", overlay, {0, 0, 1080, 1920});
    auto filter = overlay->AddComponent<HoleFilter>();
    filter->hole = {400, 400, 200, 200};
    Taps(button);
    Taps(overlay);

    t.Tap({500, 500});  // inside the hole: the press reaches what lies beneath
    EXPECT_TRUE(Has("Button.click"));
    EXPECT_FALSE(Has("Overlay.click"));

    journal->clear();
    t.Tap({390, 500});  // just outside: the overlay takes it
    EXPECT_TRUE(Has("Overlay.click"));
    EXPECT_FALSE(Has("Button.click"));

    filter->SetEnabled(false);
    // With the filter switched off the hole is closed again, and the child rather than the overlay
    // is the top hit.
    EXPECT_EQ(t.TopHit({500, 500}), dim);
}

TEST_F(Routing, TheDragEndCarriesTheTopmostObjectUnderTheReleasePoint) {
    auto board = t.Box("Board", canvas, {0, 800, 1080, 800}, false);
    auto blockA = t.Box("KuaiA", board, {100, 100, 96, 96});
    // Spans (400, 900) to (496, 996) on the canvas, which puts the release point (448, 948) at its
    // centre.
    auto blockB = t.Box("KuaiB", board, {400, 100, 96, 96});
    auto tray = t.Box("Tray", canvas, {0, 0, 1080, 400}, false);
    auto piece = t.Box("Piece", tray, {500, 100, 96, 96});
    auto group = piece->AddComponent<eng::CanvasGroup>();
    auto drags = Drags(piece);

    // The piece follows the pointer and takes no hits while dragged, as a game piece does.
    struct Follow : eng::Behaviour, eng::BeginDragHandler, eng::DragHandler {
        std::string_view TypeName() const override { return "Follow"; }
        void OnBeginDrag(eng::PointerEventData&) override {
            // Without this the piece, which follows the pointer, would itself be the topmost
            // object at the release point and hide the block.
            GetComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
        }
        void OnDrag(eng::PointerEventData& e) override {
            transform().SetPosition({e.position.x, e.position.y, 0});
        }
    };
    piece->AddComponent<Follow>();

    t.Drag({548, 148}, {448, 948});
    EXPECT_EQ(drags->endedOver, blockB);
    EXPECT_EQ(drags->endedAt, (Vec2{448, 948}));
    EXPECT_FALSE(group->blocksRaycasts());

    // Released over nothing that takes hits: the event carries no object.
    group->SetBlocksRaycasts(true);
    // The board ends at y = 1600, so nothing lies under (1000, 1800) but the dragged piece, which
    // has taken itself out again.
    t.Drag({448, 948}, {1000, 1800});
    EXPECT_FALSE(drags->endedOver.IsSet() && drags->endedOver);
    (void)blockA;
}

TEST_F(Routing, EnterAndExitFollowThePointerWhileItIsDown) {
    auto left = t.Box("Left", canvas, {0, 0, 500, 500});
    auto right = t.Box("Right", canvas, {500, 0, 500, 500});
    auto inner = t.Box("Inner", right, {100, 100, 100, 100});
    Taps(left);
    Taps(right);
    Taps(inner);

    t.Press({100, 100});
    t.MoveTo({900, 400});  // onto Right
    t.MoveTo({650, 150});  // onto Inner, still inside Right
    t.Release({650, 150});
    // Moving onto a child does not exit its parent, hence no "Right.exit" before the release. The
    // release still goes to the pressed object, but there is no click because the pointer ended
    // elsewhere. At the end the child is left before its parent.
    EXPECT_EQ(*journal, (Journal{"Left.enter", "Left.down", "Left.exit", "Right.enter",
                                 "Inner.enter", "Left.up", "Inner.exit", "Right.exit"}));
}

TEST_F(Routing, CanvasesWithTheirOwnSortingAreHitAboveDefaultContent) {
    auto piece = t.Box("Piece", canvas, {100, 100, 200, 200});
    auto board = t.Box("Board", canvas, {0, 0, 1080, 1080});
    // The board was created later and covers the piece, so sibling order alone decides here.
    EXPECT_EQ(t.TopHit({150, 150}), board);

    auto sorted = piece->AddComponent<eng::Canvas>();
    piece->AddComponent<eng::GraphicRaycaster>();
    sorted->SetOverrideSorting(true);
    sorted->SetSortingOrder(1);
    EXPECT_EQ(t.TopHit({150, 150}), piece);

    // A canvas of its own without a raycaster draws but takes no hits.
    piece->GetComponent<eng::GraphicRaycaster>()->SetEnabled(false);
    // The piece does not fall back to the outer canvas's raycaster, so the hit passes on to the
    // board.
    EXPECT_EQ(t.TopHit({150, 150}), board);
}

TEST_F(Routing, AMaskClipsTheHitsOfItsChildren) {
    auto viewport = t.Box("Viewport", canvas, {100, 100, 300, 300});
    viewport->AddComponent<eng::Mask>();
    // Spans x from 300 to 600 on the canvas while the viewport ends at 400. Both probe points are
    // on the item, and only the mask tells them apart.
    auto item = t.Box("Item", viewport, {200, 0, 300, 100});
    EXPECT_EQ(t.TopHit({350, 150}), item);     // inside the mask
    EXPECT_EQ(t.TopHit({450, 150}), nullptr);  // outside it
}

TEST_F(Routing, AnInactiveOrDisabledTargetTakesNoHits) {
    auto below = t.Box("Below", canvas, {0, 0, 500, 500});
    auto above = t.Box("Above", canvas, {0, 0, 500, 500});
    above->GetComponent<eng::Image>()->SetEnabled(false);
    EXPECT_EQ(t.TopHit({10, 10}), below);
    // Switched back on so that the last check depends on the inactive object alone.
    above->GetComponent<eng::Image>()->SetEnabled(true);
    above->SetActive(false);
    EXPECT_EQ(t.TopHit({10, 10}), below);
}

TEST_F(Routing, AFailingHandlerIsLoggedAndTheRestOfTheGestureGoesOn) {
    auto button = t.Box("Button", canvas, {0, 0, 500, 500});
    // Added ahead of the recorder, so the exception is thrown on an object that still has to hear
    // the rest of the tap.
    button->AddComponent<ThrowingHandler>();
    Taps(button);
    t.Tap({10, 10});
    EXPECT_TRUE(t.LoggedError("ThrowingHandler.OnPointerDown on \"Canvas/Button\" failed: boom"));
    EXPECT_TRUE(Has("Button.click"));
}

TEST_F(Routing, APressElsewhereEndsTheEditingOfTheFocusedField) {
    auto field = t.Box("Field", canvas, {0, 1000, 600, 100});
    auto input = field->AddComponent<eng::InputField>();
    auto other = t.Box("Other", canvas, {0, 0, 600, 600});
    std::string ended;
    // The prefix tells a call with an empty text apart from no call at all.
    input->onEndEdit.AddListener([&](const std::string& text) { ended = "ended:" + text; });

    t.Tap({100, 1050});
    EXPECT_TRUE(input->isFocused());
    t.Tap({100, 1050});  // a second tap on the field keeps it
    EXPECT_TRUE(input->isFocused());
    // Only a press, with no release: focus is lost as soon as the pointer goes down elsewhere.
    t.Press({100, 100});
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ended, "ended:");
    EXPECT_FALSE(t.textInput.active());
    (void)other;
}

}  // namespace
