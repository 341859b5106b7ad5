/*
 * Covers the help shown to new players: the overlay on the first levels, the spotlight that frames
 * a target, and the small data and material types behind them. The overlay tests open a real level
 * and look up the overlay by the name of its clone, so renaming its children breaks them. The last
 * two tests need no level at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayWorld.h"
#include "engine/ui/Material.h"
#include "game/play/GuidanceController.h"
#include "game/play/GuidanceData.h"
#include "game/play/SearchLight.h"

namespace {

// The hint and the animation are compared only when an overlay is expected, so they may stay empty
// otherwise.
struct TutorialCase {
    int level;
    bool overlay;
    const char* hint;
    const char* animation;  // the hand shown
};

class Tutorial : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(Tutorial, OnlyTheFirstTwoLevelsTeachAGesture) {
    const auto& c = GetParam();
    PlayWorld w;
    w.Open(c.level);
    const auto overlay = w.screen()->gameObject().FindChild("Guidance(Clone)");
    // ASSERT stops the test here, so the lines below never use an overlay that is missing.
    ASSERT_EQ(static_cast<bool>(overlay), c.overlay);
    if (!c.overlay) {
        return;
    }
    const auto tip = overlay->FindChild("Tip");
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(tip->FindChild("Text")->GetComponent<eng::Text>()->text(), c.hint);
    EXPECT_TRUE(overlay->FindChild(c.animation)->activeSelf());
    // Picks the hand that should not be shown, so that both being visible at once would fail.
    const std::string other = std::string(c.animation) == "Animatl" ? "Animatls" : "Animatl";
    EXPECT_FALSE(overlay->FindChild(other)->activeSelf());
}

// Level 1 teaches dragging and level 2 teaches turning by a tap, each with its own hand. Level 3
// stands for the levels without help.
INSTANTIATE_TEST_SUITE_P(Levels, Tutorial,
                         ::testing::Values(TutorialCase{1, true, "按住动物拖动至格子", "Animatl"},
                                           TutorialCase{2, true, "点击动物可以进行旋转喔",
                                                        "Animatls"},
                                           TutorialCase{3, false, "", ""}));

TEST(Tutorial, TurningKeepsTheHintAndTheFirstDragHidesIt) {
    PlayWorld w;
    w.Open(2);
    const auto overlay = w.screen()->gameObject().FindChild("Guidance(Clone)");
    w.TapPiece("Kitty0");
    EXPECT_TRUE(overlay->activeSelf());
    // The drag ends at a plain screen point and not at a named block, so hiding the hint is tied
    // to the drag and not to a chosen cell.
    w.DragPiece("Puppy1", {540, 1800});
    EXPECT_FALSE(overlay->activeSelf());
}

TEST(Spotlight, TheApertureCoversTheTargetAndTheDialogueFollowsTheText) {
    PlayWorld w;
    w.Open(1);
    const auto overlay = w.screen()->gameObject().FindChild("Guidance(Clone)");
    auto guidance = overlay->GetComponent<game::GuidanceController>();
    const auto target = w.t.world.Find("PlayAgain")->GetComponent<eng::RectTransform>();
    // An empty text means a spotlight without dialogue; the aperture is still placed, as the next
    // checks show.
    guidance->ApertureGuidance(target, "");
    EXPECT_FALSE(overlay->FindChild("Dialogue")->activeSelf());
    EXPECT_EQ(guidance->scaleParam, 5);
    const auto a = guidance->Aperture->WorldRect();
    const auto b = target->WorldRect();
    // Compared in world space because the aperture and the button hang under different parents.
    // The small tolerance allows for rounding in the conversion.
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.width, b.width, 0.01);
    // Called again while the first guidance is still running, to see that the second replaces it.
    guidance->ApertureGuidance(target, "撤回一步");
    EXPECT_TRUE(overlay->FindChild("Dialogue")->activeSelf());
    EXPECT_EQ(guidance->GuidanceText->text(), "撤回一步");
    // Restarted, not piled up: the hand starts again from 0.9.
    EXPECT_FLOAT_EQ(guidance->Finger->localScale().x, 0.9f);
    w.t.Frames(60);
    EXPECT_GT(guidance->Finger->localScale().x, 0.9f);
}

TEST(SearchLight, RendersWithAFreshNotEqualStencilMaterial) {
    game::SearchLight light;
    const auto m = light.materialForRendering();
    EXPECT_EQ(m.GetFloat(eng::Material::kStencilComp), 6);
    // The stencil setting is found only on the material handed out for rendering; the component's
    // own material stays unchanged.
    EXPECT_FALSE(light.material().HasProperty(eng::Material::kStencilComp));
}

TEST(GuidanceData, TheKindIsParsedByNameCaseSensitively) {
    game::GuidanceData data;
    data.GuidanceKind = "Polt";
    // The text is turned into the enum only in this call, so GuidanceKind has to be set first.
    data.OnAfterDeserialize();
    EXPECT_EQ(data.kind, game::GuidanceKind::Polt);
    data.GuidanceKind = "polt";
    // A name that differs only in case is an error and does not fall back to a default kind.
    EXPECT_THROW(data.OnAfterDeserialize(), std::invalid_argument);
}

}  // namespace
