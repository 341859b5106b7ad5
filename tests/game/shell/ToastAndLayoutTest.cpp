/*
 * Checks the small screen helpers on real component trees: panel insets for a notched screen, an
 * overlay that lets presses through a hole, toasts that animate and remove themselves, and
 * recolouring of mesh vertices. Layout and overlay tests build their tree from inline JSON, while
 * toasts come from the game's own template. Time moves only when a test asks for frames, so the
 * toast checks sit at exact points of the animation. The inset and hole tests run no frames, so
 * their results have to be in place as soon as the calls return.
 */
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/AutoSetAnchorPosForIphonex.h"
#include "game/shell/Extension.h"
#include "game/shell/ModifyBlockRaycast.h"
#include "game/shell/TipsController.h"

namespace {

using eng::Vec2;

// Goes through the same instantiation as a loaded template, so the root is renamed to
// "Screen(Clone)", as the logged path further down shows.
eng::Ref<eng::GameObject> FromJson(eng::World& world, const std::string& json) {
    const eng::Template source{"Test/Screen", "Screen", eng::ParseJson(json, "Screen")};
    return eng::Instantiate(world, source);
}

// ---- Notch insets ----

struct InsetCase {
    int width;
    int height;
    // Height of the canvas in its own units, which may differ from the pixel height; the expected
    // offsets below are in these units.
    float referenceHeight;
    Vec2 offsetMin;
    Vec2 offsetMax;
};

class NotchInsets : public ::testing::TestWithParam<InsetCase> {};

// A canvas of the case's reference height with a stretched panel whose offsets start at
// (10, 20) / (-30, -40): screens that do not match keep those.
TEST_P(NotchInsets, PullThePanelInOnlyOnTheNotchedScreen) {
    const InsetCase& c = GetParam();
    GameTestWorld t;
    // Has to come before the tree is built: no frame runs afterwards, so the panel is adjusted
    // during instantiation and would otherwise see another size.
    t.device.SetScreen(c.width, c.height);
    // Gives text such as "2436.000000", which is still a valid JSON number.
    const std::string reference = std::to_string(c.referenceHeight);
    auto screen = FromJson(t.world, R"({"name": "Screen", "rect": {"sizeDelta": [1125, 2436]},
        "components": [{"type": "Canvas"},
                       {"type": "CanvasScaler", "referenceResolution": [1125, )" +
                                        reference + R"(]}],
        "children": [{"name": "Panel",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                     "offsetMin": [10, 20], "offsetMax": [-30, -40]},
            "components": [{"type": "AutoSetAnchorPosForIphonex", "mCanvas": ""}]}]})");
    // Casting to a reference throws if the panel has a plain transform, so a wrong tree fails here
    // and not with odd numbers later.
    const auto& panel = dynamic_cast<eng::RectTransform&>(screen->FindChild("Panel")->transform());
    EXPECT_NEAR(panel.offsetMin().x, c.offsetMin.x, 1e-2);
    EXPECT_NEAR(panel.offsetMin().y, c.offsetMin.y, 1e-2);
    EXPECT_NEAR(panel.offsetMax().x, c.offsetMax.x, 1e-2);
    EXPECT_NEAR(panel.offsetMax().y, c.offsetMax.y, 1e-2);
}

// On a match the offsets are replaced, not added to: a bottom offset of 20 becomes 132, not 152.
// With a reference height of 1920 the inset is about 104.04. The sizes with 1124 miss by one
// pixel, which shows that the match is exact.
INSTANTIATE_TEST_SUITE_P(
    Screens, NotchInsets,
    ::testing::Values(
        // Portrait: top and bottom 132 units in; the sides stay.
        InsetCase{1125, 2436, 2436, {0, 132}, {0, -132}},
        // The same screen on a canvas of another height: the inset follows the unit.
        InsetCase{1125, 2436, 1920, {0, 1920 * 0.054187193f}, {0, -1920 * 0.054187193f}},
        // Landscape: sides 132 in, bottom up by 1125 × 0.056, top unchanged.
        InsetCase{2436, 1125, 1125, {132, 63}, {-132, 0}},
        // Any other size keeps the panel's offsets.
        InsetCase{1124, 2436, 2436, {10, 20}, {-30, -40}},
        InsetCase{1242, 2688, 2688, {10, 20}, {-30, -40}},
        InsetCase{2436, 1124, 1124, {10, 20}, {-30, -40}},
        InsetCase{1080, 1920, 1920, {10, 20}, {-30, -40}}));

// The screen size matches here, so the missing scaler alone is what keeps the panel at its
// starting offsets. The message has to name both the panel's path and the canvas.
TEST(NotchInsetsRule, ACanvasWithoutItsScalerIsLoggedNamingThePanel) {
    GameTestWorld t;
    t.device.SetScreen(1125, 2436);
    auto screen = FromJson(t.world, R"({"name": "Screen", "rect": {},
        "components": [{"type": "Canvas"}],
        "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "offsetMin": [10, 20], "offsetMax": [-30, -40]},
            "components": [{"type": "AutoSetAnchorPosForIphonex", "mCanvas": ""}]}]})");
    EXPECT_EQ(t.ErrorsContaining("AutoSetAnchorPosForIphonex on \"Screen(Clone)/Panel\": the "
                                 "canvas \"Screen(Clone)\" has no CanvasScaler"),
              1u);
    const auto& panel = dynamic_cast<eng::RectTransform&>(screen->FindChild("Panel")->transform());
    EXPECT_EQ(panel.offsetMin(), (Vec2{10, 20}));
}

// ---- The overlay's hole ----

struct HighlightHole : ::testing::Test {
    GameTestWorld t;
    // Declared after the world because members are initialised in order and this one needs the
    // world to exist.
    eng::UiSystem& ui = eng::InstallUi(t.world);
    eng::Ref<eng::GameObject> screen;

    // A button-sized target below a full-screen overlay whose hole is at (400, 800) 200 × 100.
    void SetUp() override {
        // Overlay is the last child and so lies above Below. Hole carries no Image; it only lends
        // its rectangle to the filter, which finds it by name.
        screen = FromJson(t.world, R"({"name": "Screen", "rect": {"sizeDelta": [1080, 1920]},
            "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
                           {"type": "GraphicRaycaster"}],
            "children": [
              {"name": "Below", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
               "components": [{"type": "Image"}]},
              {"name": "Hole", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                        "pivot": [0, 0], "anchoredPosition": [400, 800],
                                        "sizeDelta": [200, 100]}},
              {"name": "Overlay", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
               "components": [{"type": "Image", "color": [0, 0, 0, 0.5]},
                              {"type": "ModifyBlockRaycast", "highLightArea": "Hole"}]}]})");
    }
    // The first hit is the topmost one; an empty name means that nothing was hit.
    std::string TopHitName(Vec2 p) {
        const auto hits = ui.RaycastAll(p);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    eng::Ref<game::ModifyBlockRaycast> filter() {
        return screen->FindChild("Overlay")->GetComponent<game::ModifyBlockRaycast>();
    }
};

TEST_F(HighlightHole, InsideTheAreaThePressReachesWhatLiesBeneath) {
    // The hole spans x 400 to 600 and y 800 to 900. The last two points lie one unit inside
    // opposite corners.
    for (const Vec2 inside : {Vec2{500, 850}, Vec2{401, 801}, Vec2{599, 899}}) {
        // False means that the overlay declines the press, which then falls through to the object
        // below it.
        EXPECT_FALSE(filter()->IsRaycastLocationValid(inside));
        EXPECT_EQ(TopHitName(inside), "Below") << inside.x << ", " << inside.y;
    }
}

TEST_F(HighlightHole, JustOutsideTheOverlayTakesIt) {
    // The first four points miss the hole by one unit, one on each side; the last is far away from
    // it.
    for (const Vec2 outside :
         {Vec2{399, 850}, Vec2{601, 850}, Vec2{500, 799}, Vec2{500, 901}, Vec2{10, 10}}) {
        EXPECT_TRUE(filter()->IsRaycastLocationValid(outside));
        EXPECT_EQ(TopHitName(outside), "Overlay") << outside.x << ", " << outside.y;
    }
}

TEST_F(HighlightHole, TheHoleFollowsTheAreaWhenItMoves) {
    auto& hole = dynamic_cast<eng::RectTransform&>(screen->FindChild("Hole")->transform());
    // The hole now spans x 100 to 300 and y 100 to 200. No frame runs before the next hits, so the
    // filter has to read the rectangle at the time of the press and not keep an earlier copy.
    hole.SetAnchoredPosition({100, 100});
    EXPECT_EQ(TopHitName({500, 850}), "Overlay");
    EXPECT_EQ(TopHitName({150, 150}), "Below");
}

// ---- Toasts ----

struct Toasts : ::testing::Test {
    // Given the resource folder because the toast template is loaded from it.
    GameTestWorld t{SNUGGLEFILL_RESOURCES};
    static constexpr double kDt = 0.01;

    void SetUp() override { eng::InstallTweens(t.world); }

    eng::Ref<game::TipsController> NewToast() {
        return eng::Instantiate(t.world, "Prefabs/UI/Tips")->GetComponent<game::TipsController>();
    }
    // Adding 0.5 rounds to the nearest frame count; without it a quotient just below 7 would be
    // cut to 6 frames.
    void Run(double seconds) { t.Frames(static_cast<int>(seconds / kDt + 0.5), kDt); }
    static eng::Vec3 Scale(const eng::Ref<game::TipsController>& toast) {
        return toast->transform().localScale();
    }
};

TEST_F(Toasts, TheTemplateHidesItsTextUntilShown) {
    auto toast = NewToast();
    ASSERT_TRUE(toast);
    ASSERT_TRUE(toast->contentText);
    // The text object itself is switched off in the template, so a toast shows nothing until Show
    // turns it on.
    EXPECT_FALSE(toast->contentText->gameObject().activeSelf());
}

TEST_F(Toasts, ShowPopsInWithABounceThenHidesAfterASecond) {
    auto toast = NewToast();
    toast->Show("能量不足");
    // Show sets the scale to zero at once, before any frame, so the toast can't flash at full
    // size.
    EXPECT_EQ(Scale(toast), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(toast->contentText->text(), "能量不足");
    EXPECT_TRUE(toast->contentText->gameObject().activeInHierarchy());

    Run(0.07);  // half-way through the pop: width ahead of height, in step
    const eng::Vec3 growing = Scale(toast);
    // The wide range leaves the easing curve open; only the ratio of width to height, 1.2 to 1.1,
    // is held tightly.
    EXPECT_GT(growing.x, 0.3f);
    EXPECT_LT(growing.x, 1.2f);
    EXPECT_NEAR(growing.x / growing.y, 1.2f / 1.1f, 1e-3);
    EXPECT_EQ(growing.z, 0);

    Run(0.08);  // 0.15 s: the top of the bounce
    EXPECT_NEAR(Scale(toast).x, 1.2f, 1e-3);
    EXPECT_NEAR(Scale(toast).y, 1.1f, 1e-3);

    Run(0.09);  // 0.24 s: settled
    EXPECT_EQ(Scale(toast), (eng::Vec3{1, 1, 1}));

    Run(0.94);  // 1.18 s: still shown
    EXPECT_TRUE(toast);
    EXPECT_EQ(Scale(toast), (eng::Vec3{1, 1, 1}));

    Run(0.1);  // 1.28 s: a second after settling it is gone
    EXPECT_FALSE(toast);
}

TEST_F(Toasts, TwoToastsAreIndependentAndEachRemovesItself) {
    auto first = NewToast();
    first->Show("第一");
    Run(0.5);
    auto second = NewToast();
    second->Show("第二");
    EXPECT_NE(first->gameObjectRef(), second->gameObjectRef());
    EXPECT_EQ(first->contentText->text(), "第一");
    // Showing the second toast must not restart the first one's animation or change its text.
    EXPECT_EQ(Scale(first), (eng::Vec3{1, 1, 1}));

    Run(0.8);  // 1.3 s: the first is gone, the second has 0.5 s to go
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->contentText->text(), "第二");
    EXPECT_EQ(Scale(second), (eng::Vec3{1, 1, 1}));

    // The second toast is now 1.3 s old, past the point where the first was gone.
    Run(0.5);
    EXPECT_FALSE(second);
    // No root object is left, so a toast removes its whole object and not just its text.
    EXPECT_TRUE(t.world.Roots().empty());
}

// ---- Vertex colours ----

TEST(VertexColours, EveryVertexTakesTheColour) {
    GameTestWorld t;
    auto object = t.world.CreateObject("Shape");
    auto mesh = object->AddComponent<eng::Mesh>();
    mesh->SetVertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Four different colours to start with, so a vertex that was skipped would stand out.
    mesh->SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    game::Extension::ChangeVertexColor(*mesh, {0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(mesh->colors(), std::vector<eng::Color>(4, eng::Color{0.2f, 0.4f, 0.6f, 0.8f}));

    // With no vertices the call has to cope with an empty mesh, and none of the four earlier
    // colours may remain.
    mesh->SetVertices({});
    game::Extension::ChangeVertexColor(*mesh, {1, 1, 1, 1});
    EXPECT_TRUE(mesh->colors().empty());
}

}  // namespace
