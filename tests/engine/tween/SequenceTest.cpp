/*
 * Describes how a sequence lays tweens, intervals, callbacks and other sequences on one timeline.
 * Tests build it through Append, Join and AppendInterval before the first frame, since a sequence
 * that has begun to play accepts no more steps. They then advance a TweenWorld in fixed steps and
 * compare the scale with the value worked out for that moment, or a journal with the expected
 * order. Delay, loops and the completion callback belong to the sequence as a whole.
 */
#include <gtest/gtest.h>

#include "TweenWorld.h"
#include "engine/core/EngineError.h"

namespace {

using eng::Ease;
using eng::Vec3;

constexpr float kTolerance = 1e-4f;

// The toast's pop: width to 1.2 and height to 1.1 together over 0.15 s, then both to 1 over
// 0.09 s; when the whole completes, a callback.
struct Toast : ::testing::Test {
    TweenWorld w;
    int completed = 0;
    eng::SequenceHandle pop;

    // Join places the height beside the width, and the second Append waits for both, which makes
    // 0.15 + 0.09 = 0.24 s. Linear easing keeps the values in between easy to work out.
    void SetUp() override {
        w.SetScale(0);
        pop = eng::MakeSequence(w.world);
        pop.Append(eng::TweenScaleX(w.transform, 1.2f, 0.15f).SetEase(Ease::Linear))
            .Join(eng::TweenScaleY(w.transform, 1.1f, 0.15f).SetEase(Ease::Linear))
            .Append(eng::TweenScale(w.transform, Vec3{1, 1, 1}, 0.09f).SetEase(Ease::Linear))
            .OnComplete([this] { ++completed; });
    }
};

TEST_F(Toast, JoinedTweensRunTogetherThenTheNextStartsFromWhereTheyEnded) {
    // 0.05 s is a third of 0.15 s, so the width is at 1.2 / 3 = 0.4 and the height at 1.1 / 3.
    w.Frames(5, 0.01);
    EXPECT_NEAR(w.Scale().x, 0.4f, kTolerance);
    EXPECT_NEAR(w.Scale().y, 1.1f / 3, kTolerance);
    w.Frames(10, 0.01);  // 0.15 s
    EXPECT_NEAR(w.Scale().x, 1.2f, kTolerance);
    EXPECT_NEAR(w.Scale().y, 1.1f, kTolerance);
    w.Frames(3, 0.01);  // a third of the way back to 1
    EXPECT_NEAR(w.Scale().x, 1.2f - 0.2f / 3, kTolerance);
    EXPECT_NEAR(w.Scale().y, 1.1f - 0.1f / 3, kTolerance);
}

TEST_F(Toast, CompletesAfterTwentyFourHundredthsAndThenCallsBack) {
    // 23 steps of 0.01 s fall one short of the 0.24 s; the next one completes it. The hundred
    // after that show that the callback runs only once.
    w.Frames(23, 0.01);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(pop.IsActive());
    w.Frames(1, 0.01);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_EQ(w.Scale(), (Vec3{1, 1, 1}));
    w.Frames(100, 0.01);
    EXPECT_EQ(completed, 1);
}

TEST_F(Toast, AtSixtyFramesASecondItCompletesInTheFifteenthFrame) {
    // 0.24 s is 14.4 frames at sixty a second, so the fourteenth is too early and the fifteenth
    // passes the end. The overshoot must not show in the scale.
    w.Frames(14);
    EXPECT_EQ(completed, 0);
    w.Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(w.Scale(), (Vec3{1, 1, 1}));
}

TEST_F(Toast, ACompletionCallbackCanScheduleTheHide) {
    // The toast hides itself a second after the pop.
    bool hidden = false;
    // The pop ends at 0.24 s and the hide is due 1 s later, at 1.24 s. The checks at 1.23 s and
    // 1.25 s lie on either side of it.
    pop.OnComplete([&] { w.world.Schedule(nullptr, "Hide", 1.0, [&] { hidden = true; }); });
    w.Frames(123, 0.01);
    EXPECT_FALSE(hidden);
    w.Frames(2, 0.01);
    EXPECT_TRUE(hidden);
}

TEST(Sequence, IntervalsAndCallbacksRunInTimelineOrder) {
    TweenWorld w;
    std::vector<std::string> journal;
    float value = 0;
    auto sequence = eng::MakeSequence(w.world);
    // With steps of 0.1 s the opening callback runs in frame 1, the one behind the 0.5 s interval
    // in frame 5, and the tween ends at 1.0 s in frame 10. The inner completion comes before the
    // outer one in that frame.
    sequence.AppendCallback([&] { journal.push_back("a@" + std::to_string(w.world.frameCount())); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { journal.push_back("b@" + std::to_string(w.world.frameCount())); })
        .Append(eng::TweenFloat(
                    w.transform, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                    .OnComplete([&] {
                        journal.push_back("tween@" + std::to_string(w.world.frameCount()));
                    }))
        .OnComplete([&] { journal.push_back("all@" + std::to_string(w.world.frameCount())); });

    w.Frames(12, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@5", "tween@10", "all@10"}));
}

TEST(Sequence, OneLongFrameRunsEverythingPassedInOrder) {
    TweenWorld w;
    std::vector<std::string> journal;
    auto sequence = eng::MakeSequence(w.world);
    sequence.AppendInterval(0.2f)
        .AppendCallback([&] { journal.push_back("first"); })
        .Append(eng::TweenScale(w.transform, 2.0f, 0.3f).OnComplete([&] {
            journal.push_back("scaled");
        }))
        .AppendCallback([&] { journal.push_back("second"); })
        .OnComplete([&] { journal.push_back("done"); });

    // The whole timeline is 0.5 s long, so this frame passes its end at once. Steps must still run
    // one by one, not be skipped or reordered.
    w.Frames(1, 5.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "scaled", "second", "done"}));
    EXPECT_EQ(w.Scale().x, 2.0f);
}

TEST(Sequence, DelayAndLoopsApplyToTheWholeAndRestartFromTheStartValues) {
    TweenWorld w;
    w.SetScale(1);
    int rounds = 0;
    auto sequence = eng::MakeSequence(w.world);
    sequence.Append(eng::TweenScaleX(w.transform, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(eng::TweenScaleX(w.transform, 3.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++rounds; });
    // The delay is waited once and not per round: 0.2 s, then two rounds of 1 s, which gives 2.2
    // s, or the 22 frames run below.
    sequence.SetDelay(0.2f).SetLoops(2);

    w.Frames(2, 0.1);
    EXPECT_EQ(w.Scale().x, 1.0f);
    w.Frames(8, 0.1);  // 0.8 s into the first round
    // The second tween is 0.3 s into its 0.5 s: 2 + 0.6 * 1 = 2.6. It starts from the 2 the first
    // one reached, not from the scale at creation.
    EXPECT_NEAR(w.Scale().x, 2.6f, kTolerance);
    w.Frames(3, 0.1);  // 0.1 s into the second: restarted from 1
    // 0.1 s of 0.5 s from 1 towards 2 gives 1.2. Had the round gone on from the end of the last
    // one, the width would start at 3.
    EXPECT_NEAR(w.Scale().x, 1.2f, kTolerance);
    EXPECT_EQ(rounds, 1);
    w.Frames(9, 0.1);
    EXPECT_EQ(w.Scale().x, 3.0f);
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, ATweenInASequenceNoLongerPlaysOnItsOwn) {
    TweenWorld w;
    w.SetScale(0);
    auto grow = eng::TweenScale(w.transform, 1.0f, 0.5f).SetEase(Ease::Linear);
    auto sequence = eng::MakeSequence(w.world);
    sequence.AppendInterval(0.5f).Append(grow);

    w.Frames(4, 0.1);
    // A tween playing on its own would stand at 0.8 by now; inside the sequence it waits for the
    // interval.
    EXPECT_EQ(w.Scale().x, 0.0f);
    w.Frames(3, 0.1);
    EXPECT_NEAR(w.Scale().x, 0.4f, kTolerance);
    // Only the sequence counts as active. The tween belongs to it, so killing the tween through
    // its own handle is an error and not a silent no-op.
    EXPECT_EQ(w.tweens.ActiveCount(), 1u);
    EXPECT_THROW(grow.Kill(), eng::EngineError);
}

TEST(Sequence, RefusesWhatItCannotHold) {
    TweenWorld w;
    auto sequence = eng::MakeSequence(w.world);
    // An endless tween would leave later steps no place on the timeline, because its length has no
    // end.
    auto endless = eng::TweenScale(w.transform, 2.0f, 1.0f).SetLoops(-1);
    EXPECT_THROW(sequence.Append(endless), eng::EngineError);
    EXPECT_THROW(sequence.Append(sequence), eng::EngineError);
    EXPECT_THROW(sequence.Append(eng::TweenHandle{}), eng::EngineError);

    auto inner = eng::MakeSequence(w.world);
    auto tween = eng::TweenScaleX(w.transform, 2.0f, 1.0f);
    inner.Append(tween);
    EXPECT_THROW(sequence.Append(tween), eng::EngineError);  // already in `inner`
    // Appending fixes the inner sequence: its length is now part of the outer timeline, so adding
    // to it is refused.
    sequence.Append(inner);
    EXPECT_THROW(inner.Append(eng::TweenScaleY(w.transform, 1.0f, 1.0f)),
                 eng::EngineError);  // inside another sequence it is fixed

    auto played = eng::TweenScaleY(w.transform, 2.0f, 1.0f);
    // One frame is enough to start both the sequence and the loose tween, so the earlier checks
    // have to come before it.
    w.Frames(1);
    EXPECT_THROW(sequence.Append(played), eng::EngineError);
    EXPECT_THROW(sequence.AppendInterval(1), eng::EngineError);  // the sequence plays already
}

TEST(Sequence, NestedSequencesPlayInPlace) {
    TweenWorld w;
    w.SetScale(0);
    auto inner = eng::MakeSequence(w.world);
    inner.Append(eng::TweenScaleX(w.transform, 1.0f, 0.2f).SetEase(Ease::Linear))
        .Append(eng::TweenScaleY(w.transform, 1.0f, 0.2f).SetEase(Ease::Linear));
    auto outer = eng::MakeSequence(w.world);
    outer.AppendInterval(0.1f).Append(inner);

    // The outer has run 0.4 s, of which the interval took 0.1 s, leaving 0.3 s for the inner: 0.2
    // s for the width and 0.1 s of 0.2 s for the height.
    w.Frames(4, 0.1);  // 0.3 s of the outer: the inner's second tween is halfway
    EXPECT_NEAR(w.Scale().x, 1.0f, kTolerance);
    EXPECT_NEAR(w.Scale().y, 0.5f, kTolerance);
    // Reaches 0.5 s, which is the interval plus both inner tweens, so the outer ends together with
    // the inner.
    w.Frames(1, 0.1);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(w.Scale().y, 1.0f);
}

}  // namespace
