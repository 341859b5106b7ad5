/*
 * Steps a small world by fixed frames and compares what the tweens wrote with values worked out
 * from the ease curve. The usual path is to make a tween on the world's one object, configure it,
 * advance with Frames, then read the scale or a captured variable. Delay and loops have to be set
 * before the first frame, as the handle refuses them once the tween plays. Midway values get a
 * tolerance because summed steps such as 0.1 s carry rounding, while a finished tween is expected
 * to land exactly on its target.
 */
#include <gtest/gtest.h>

#include "TweenWorld.h"
#include "engine/core/EngineError.h"
#include "engine/tween/Ease.h"

namespace {

using eng::Ease;
using eng::Vec3;

constexpr float kTolerance = 1e-4f;

TEST(Tween, LinearScaleMovesEvenlyFrameByFrameAndEndsAtTheEnd) {
    TweenWorld w;
    w.SetScale(1);
    auto tween = eng::TweenScale(w.transform, Vec3{3, 2, 1}, 1.0f).SetEase(Ease::Linear);

    // Stops at frame 9, so the tenth step, which ends the tween, is checked apart with exact
    // equality.
    for (int frame = 1; frame < 10; ++frame) {
        w.Frames(1, 0.1);
        // At frame 5, p is 0.5: x has gone from 1 to 2 on its way to 3, and y from 1 to 1.5 on its
        // way to 2.
        const float p = frame / 10.0f;
        EXPECT_NEAR(w.Scale().x, 1 + 2 * p, kTolerance) << "frame " << frame;
        EXPECT_NEAR(w.Scale().y, 1 + p, kTolerance) << "frame " << frame;
        EXPECT_TRUE(tween.IsActive()) << "frame " << frame;
    }
    w.Frames(1, 0.1);
    EXPECT_EQ(w.Scale(), (Vec3{3, 2, 1}));
    EXPECT_FALSE(tween.IsActive());
    // The system must let go of a finished tween too; an inactive handle alone would not show
    // that.
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(Tween, HalfwayAtHalfTheDurationWithSixtyFramesASecond) {
    TweenWorld w;
    w.SetScale(0);
    eng::TweenScale(w.transform, 1.3f, 1.2f).SetEase(Ease::Linear);

    // 0.6 s is half of 1.2 s, so a linear tween from 0 to 1.3 stands at 0.65.
    w.Frames(36);  // 0.6 s
    EXPECT_NEAR(w.Scale().x, 0.65f, kTolerance);
    EXPECT_NEAR(w.Scale().z, 0.65f, kTolerance);
}

// One curve with the progress expected at a quarter and at half of the duration. Both are shares
// of the way, which the test multiplies by its end value of 10.
struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

class EaseShape : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseShape, ShapesTheProgressAndEndsExactly) {
    const EaseCase& c = GetParam();
    TweenWorld w;
    // Getter and setter both refer to this local, so it has to live as long as the tween is
    // stepped.
    float value = 0;
    auto tween = eng::TweenFloat(
                     w.transform, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                     .SetEase(c.ease);
    w.Frames(1, 0.25);
    EXPECT_NEAR(value, 10 * c.atQuarter, 1e-3);
    w.Frames(1, 0.25);
    EXPECT_NEAR(value, 10 * c.atHalf, 1e-3);
    w.Frames(2, 0.25);
    EXPECT_EQ(value, 10.0f);
}

// The shares follow from the formulas: at a quarter, InQuad gives 0.25² = 0.0625, OutQuad 1 −
// 0.75² = 0.4375, InOutQuad 2 · 0.25² = 0.125 and OutCubic 1 − 0.75³ = 0.578125.
INSTANTIATE_TEST_SUITE_P(Eases, EaseShape,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{Ease::InQuad, 0.0625f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.125f, 0.5f},
                                           EaseCase{Ease::OutCubic, 0.578125f, 0.875f}));

TEST(Tween, PropertyTweensEaseOutQuadUnlessToldOtherwise) {
    TweenWorld w;
    w.SetScale(0);
    eng::TweenScale(w.transform, 1.0f, 1.0f);
    // OutQuad gives 1 − 0.5² = 0.75 here, where a linear tween would give 0.5.
    w.Frames(1, 0.5);
    EXPECT_NEAR(w.Scale().x, 0.75f, kTolerance);
}

TEST(Tween, OutBackOvershootsThenSettles) {
    TweenWorld w;
    float value = 0;
    float highest = 0;
    eng::TweenFloat(
        w.transform, [&] { return value; },
        [&](float v) {
            value = v;
            highest = std::max(highest, v);
        },
        1.0f, 1.0f)
        .SetEase(Ease::OutBack);
    // Small steps sample the curve closely enough to catch its peak above the target; a few large
    // ones could step over it.
    w.Frames(100, 0.01);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(value, 1.0f);
}

TEST(Tween, DelayWaitsAndTheStartValueIsTakenWhenItStarts) {
    TweenWorld w;
    w.SetScale(1);
    eng::TweenScale(w.transform, 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);

    w.Frames(3, 0.1);
    EXPECT_EQ(w.Scale().x, 1.0f);
    w.SetScale(0.5f);  // changed while the tween waits: it starts from here
    // These frames use up the 0.5 s delay, so the tween is at progress 0 and still shows the
    // changed start value.
    w.Frames(2, 0.1);
    EXPECT_NEAR(w.Scale().x, 0.5f, kTolerance);
    // Halfway from 0.5 to 2 is 1.25; a start value taken at creation would give 1.5.
    w.Frames(5, 0.1);
    EXPECT_NEAR(w.Scale().x, 1.25f, kTolerance);
    w.Frames(5, 0.1);
    EXPECT_EQ(w.Scale().x, 2.0f);
}

TEST(Tween, EndlessLoopRestartsFromTheStartValueAndDelaysOnlyTheFirstRound) {
    TweenWorld w;
    w.SetScale(0.9f);
    auto pulse =
        eng::TweenScale(w.transform, 1.3f, 1.2f).SetEase(Ease::Linear).SetDelay(0.6f).SetLoops(-1);
    int completed = 0;
    pulse.OnComplete([&] { ++completed; });

    w.Frames(6, 0.1);  // 0.6 s: the first round begins
    EXPECT_NEAR(w.Scale().x, 0.9f, kTolerance);
    w.Frames(11, 0.1);  // 1.7 s: near the top
    EXPECT_NEAR(w.Scale().x, 0.9f + 0.4f * 11 / 12, kTolerance);
    w.Frames(1, 0.1);  // 1.8 s: back to the start, without a second delay
    EXPECT_NEAR(w.Scale().x, 0.9f, kTolerance);
    w.Frames(6, 0.1);  // 2.4 s: halfway through the second round
    EXPECT_NEAR(w.Scale().x, 1.1f, kTolerance);

    // Six frames finish the second round, 12 · 20 frames make 20 whole rounds, and three more are
    // a quarter of a round: 0.9 + 0.4 / 4 = 1.0.
    w.Frames(6 + 12 * 20 + 3, 0.1);  // 20 rounds on, a quarter into the next
    EXPECT_NEAR(w.Scale().x, 1.0f, kTolerance);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST(Tween, CountedLoopsRestartAndCompleteOnce) {
    TweenWorld w;
    float value = 0;
    int completed = 0;
    auto tween = eng::TweenFloat(
                     w.transform, [&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(3)
                     .OnComplete([&] { ++completed; });

    // 2.5 s is two rounds of 1 s and half of the third, hence half of 4.
    w.Frames(25, 0.1);  // halfway through the third round
    EXPECT_NEAR(value, 2.0f, kTolerance);
    EXPECT_TRUE(tween.IsActive());
    w.Frames(5, 0.1);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // Further frames must not call the completion callback again.
    w.Frames(10, 0.1);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, ColourTweenReachesItsTargetThroughGetterAndSetter) {
    TweenWorld w;
    auto tint = w.object->AddComponent<Tint>();
    tint->color = {0, 0.5f, 1, 1};
    // The lambdas keep only a raw pointer, while the component itself is handed over as the
    // tween's target.
    eng::TweenColor(
        tint, [t = tint.Raw()] { return t->color; },
        [t = tint.Raw()](eng::Color c) { t->color = c; }, eng::Color{1, 1, 1, 0.1f}, 1.2f)
        .SetEase(Ease::Linear);

    w.Frames(6, 0.1);
    EXPECT_NEAR(tint->color.r, 0.5f, kTolerance);
    EXPECT_NEAR(tint->color.g, 0.75f, kTolerance);
    EXPECT_NEAR(tint->color.b, 1.0f, kTolerance);
    EXPECT_NEAR(tint->color.a, 0.55f, kTolerance);
    w.Frames(6, 0.1);
    EXPECT_EQ(tint->color, (eng::Color{1, 1, 1, 0.1f}));
}

TEST(Tween, AxisTweensLeaveTheOtherAxesFree) {
    TweenWorld w;
    w.transform->SetLocalScale({1, 1, 5});
    eng::TweenScaleX(w.transform, 3.0f, 1.0f).SetEase(Ease::Linear);
    eng::TweenScaleY(w.transform, 0.0f, 0.5f).SetEase(Ease::Linear);

    // After 0.25 s, x has done a quarter of its way, 1 + 2 · 0.25, and y half of its shorter one,
    // 1 − 0.5.
    w.Frames(5, 0.05);
    EXPECT_NEAR(w.Scale().x, 1.5f, kTolerance);
    EXPECT_NEAR(w.Scale().y, 0.5f, kTolerance);
    EXPECT_EQ(w.Scale().z, 5.0f);
}

TEST(Tween, ZeroDurationJumpsToTheEndInTheNextStep) {
    TweenWorld w;
    w.SetScale(1);
    int completed = 0;
    eng::TweenScale(w.transform, 4.0f, 0.0f).OnComplete([&] { ++completed; });
    // Making the tween writes nothing yet, even with no duration; the step does.
    EXPECT_EQ(w.Scale().x, 1.0f);
    w.Frames(1);
    EXPECT_EQ(w.Scale().x, 4.0f);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, MadeInsideTheTweenStepItStartsWithTheNextFrame) {
    TweenWorld w;
    w.SetScale(0);
    // A completion callback runs inside the tween step: what it makes starts with the next one.
    eng::TweenScaleY(w.transform, 1.0f, 0.1f).OnComplete([&] {
        eng::TweenScaleX(w.transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // The first step completes the y tween, whose callback makes the x tween. Had that one been
    // stepped at once, x would already be 0.1 here.
    w.Frames(1, 0.1);
    EXPECT_EQ(w.Scale().x, 0.0f);
    w.Frames(1, 0.1);
    EXPECT_NEAR(w.Scale().x, 0.1f, kTolerance);
}

TEST(Tween, AFailingSetterIsLoggedAndEndsOnlyThatTween) {
    TweenWorld w;
    w.SetScale(0);
    // Made before the healthy tween, so an exception that broke off the whole step would show in
    // the other's progress.
    auto failing = eng::TweenFloat(
        w.transform, [] { return 0.0f; }, [](float) { throw std::runtime_error("no paint"); }, 1.0f,
        1.0f);
    auto healthy = eng::TweenScale(w.transform, 1.0f, 1.0f).SetEase(Ease::Linear);

    w.Frames(5, 0.1);
    EXPECT_TRUE(w.LoggedError("tween on the Transform of \"Toast\" failed: no paint"));
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(healthy.IsActive());
    EXPECT_NEAR(w.Scale().x, 0.5f, kTolerance);
}

TEST(TweenHandle, ConfiguringIsRefusedOnceItPlaysOrEnded) {
    TweenWorld w;
    auto tween = eng::TweenScale(w.transform, 2.0f, 0.5f);
    EXPECT_THROW(tween.SetLoops(0), eng::EngineError);
    EXPECT_THROW(tween.SetLoops(-2), eng::EngineError);
    EXPECT_THROW(tween.SetDelay(-1), eng::EngineError);
    // One frame is enough to count as playing: the values refused below would be valid before it.
    // The ease may still change.
    w.Frames(1);
    EXPECT_THROW(tween.SetDelay(1), eng::EngineError);
    EXPECT_THROW(tween.SetLoops(2), eng::EngineError);
    EXPECT_NO_THROW(tween.SetEase(Ease::Linear));
    w.Frames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THROW(tween.OnComplete([] {}), eng::EngineError);
    // Killing an ended tween does nothing harmful, unlike configuring it.
    EXPECT_NO_THROW(tween.Kill());

    const eng::TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
}

TEST(TweenHandle, MakingATweenNeedsALiveTargetAndInstalledTweens) {
    // This world has no tween system installed, so making tweens or sequences throws, while
    // killing them simply finds 0.
    TestWorld plain;
    auto object = plain.world.CreateObject("Lonely");
    const auto transform = object->transform().SelfRef<eng::Transform>();
    EXPECT_THROW(eng::TweenScale(transform, 1.0f, 1.0f), eng::EngineError);
    EXPECT_THROW(eng::MakeSequence(plain.world), eng::EngineError);
    EXPECT_EQ(eng::KillTweens(transform), 0);

    TweenWorld w;
    EXPECT_THROW(eng::TweenScale(eng::Ref<eng::Transform>{}, 1.0f, 1.0f), eng::EngineError);
    EXPECT_THROW(eng::TweenScale(w.transform, 1.0f, -1.0f), eng::EngineError);
    // Installing twice must hand back the existing system and not a second one.
    EXPECT_EQ(&eng::InstallTweens(w.world), &w.tweens);
}

}  // namespace
