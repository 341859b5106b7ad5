/*
 * Pins down how tweens end early, by Kill on a handle, by KillTweens on a target, or because the
 * target is destroyed. Each test builds a TweenWorld, starts tweens, advances it by a number of
 * frames of fixed length, and then compares scale, callback counts and IsActive. Killing without
 * completing and losing the target both leave callbacks uncalled, while Kill(true) jumps to the
 * end and runs them. Many tests run further frames after the end to show that nothing moves or
 * fires later.
 */
#include <gtest/gtest.h>

#include "TweenWorld.h"
#include "engine/core/EngineError.h"

namespace {

using eng::Ease;
using eng::Vec3;

// For values read in mid-flight, where rounding adds up. End values are compared exactly, since a
// finished tween must land on its target and not merely near it.
constexpr float kTolerance = 1e-4f;

TEST(Kill, WithoutCompletingLeavesTheCurrentValueAndCallsNothing) {
    TweenWorld w;
    w.SetScale(0);
    int completed = 0;
    auto tween = eng::TweenScale(w.transform, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    w.Frames(4, 0.1);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // Two more seconds, far past the tween's length of one second. The scale must stay at the 0.4
    // reached after four frames of 0.1 s.
    w.Frames(20, 0.1);
    EXPECT_NEAR(w.Scale().x, 0.4f, kTolerance);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(Kill, WithCompletingJumpsToTheEndAndCallsBack) {
    TweenWorld w;
    w.SetScale(0);
    int completed = 0;
    auto endless =
        eng::TweenScale(w.transform, 1.3f, 1.2f).SetLoops(-1).OnComplete([&] { ++completed; });
    w.Frames(3, 0.1);
    // An endless tween has no last loop, so completing it means jumping to the end value of 1.3
    // and calling back once. The second Kill finds it inactive and must not call back again.
    endless.Kill(true);
    EXPECT_EQ(w.Scale(), (Vec3{1.3f, 1.3f, 1.3f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(endless.IsActive());
    endless.Kill(true);
    EXPECT_EQ(completed, 1);
}

TEST(Kill, CompletingASequenceRunsWhatIsLeftInOrder) {
    TweenWorld w;
    w.SetScale(0);
    std::vector<std::string> journal;
    auto sequence = eng::MakeSequence(w.world);
    sequence.Append(eng::TweenScaleX(w.transform, 1.2f, 0.15f))
        .AppendCallback([&] { journal.push_back("between"); })
        .Append(eng::TweenScaleY(w.transform, 1.1f, 0.5f).OnComplete([&] {
            journal.push_back("height");
        }))
        .OnComplete([&] { journal.push_back("all"); });
    // Stops at 0.05 s of the first 0.15 s tween, so the kill has to finish a running step, pass a
    // callback and play a whole step not yet begun.
    w.Frames(1, 0.05);

    sequence.Kill(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"between", "height", "all"}));
    EXPECT_EQ(w.Scale().x, 1.2f);
    EXPECT_EQ(w.Scale().y, 1.1f);
    // The kill has already run the callbacks; a fourth entry here would mean that the sequence was
    // still being played.
    w.Frames(10, 0.1);
    EXPECT_EQ(journal.size(), 3u);
}

TEST(Kill, ASequenceNotYetPlayedCompletesToo) {
    TweenWorld w;
    w.SetScale(0);
    auto sequence = eng::MakeSequence(w.world);
    sequence.Append(eng::TweenScale(w.transform, 2.0f, 1.0f)).SetDelay(3);
    // No frame has run and the delay of 3 s is still ahead, yet completing must reach the end
    // value.
    sequence.Kill(true);
    EXPECT_EQ(w.Scale().x, 2.0f);
}

TEST(Kill, KillTweensStopsEveryTweenOnTheTargetOnly) {
    TweenWorld w;
    w.SetScale(0);
    auto tint = w.object->AddComponent<Tint>();
    auto other = w.world.CreateObject("Ring");
    const auto otherTransform = other->transform().SelfRef<eng::Transform>();
    int completed = 0;
    auto onComplete = [&] {
        ++completed;
    };

    eng::TweenScaleX(w.transform, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(onComplete);
    eng::TweenScaleY(w.transform, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(onComplete);
    // The fade belongs to the Tint component and not to the transform, so killing by transform
    // must leave it alone although both sit on the same object.
    auto fade = eng::TweenColor(
        tint, [t = tint.Raw()] { return t->color; },
        [t = tint.Raw()](eng::Color c) { t->color = c; }, eng::Color{1, 1, 1, 0}, 1.0f);
    auto elsewhere = eng::TweenScale(otherTransform, 5.0f, 1.0f);
    auto sequenceOnTarget = eng::MakeSequence(w.world);
    sequenceOnTarget.AppendInterval(0.5f).Append(eng::TweenScaleY(w.transform, 3.0f, 1.0f));
    w.Frames(2, 0.1);

    // The sequence counts once, for the tween on this transform inside it. That tween was still
    // waiting behind the 0.5 s interval, so the height of 0.2 comes from the separate tween alone.
    EXPECT_EQ(eng::KillTweens(w.transform), 3);  // two tweens and the sequence
    w.Frames(10, 0.1);
    EXPECT_NEAR(w.Scale().x, 0.2f, kTolerance);
    EXPECT_NEAR(w.Scale().y, 0.2f, kTolerance);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(sequenceOnTarget.IsActive());
    EXPECT_FALSE(fade.IsActive());  // ran to its end meanwhile
    EXPECT_FALSE(elsewhere.IsActive());
    EXPECT_EQ(otherTransform->localScale().x, 5.0f);
}

TEST(Kill, KillTweensOfAnObjectCoversAllItsComponents) {
    TweenWorld w;
    auto tint = w.object->AddComponent<Tint>();
    auto scale = eng::TweenScale(w.transform, 2.0f, 1.0f);
    auto fade = eng::TweenColor(
        tint, [t = tint.Raw()] { return t->color; },
        [t = tint.Raw()](eng::Color c) { t->color = c; }, eng::Color{1, 1, 1, 0}, 1.0f);
    auto other = w.world.CreateObject("Other");
    auto elsewhere = eng::TweenScale(other->transform().SelfRef<eng::Transform>(), 2.0f, 1.0f);

    // Given the object instead of one component, the call reaches the tween on the transform and
    // the one on the Tint, and completes both; the other object's tween goes on.
    EXPECT_EQ(eng::KillTweens(w.object, true), 2);
    EXPECT_EQ(w.Scale().x, 2.0f);
    EXPECT_EQ(tint->color.a, 0.0f);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
}

TEST(Kill, RestartingAPulseAfterKillingItDoesNotPileUp) {
    TweenWorld w;
    auto pulse = [&] {
        // Without this kill the endless tween from the previous call would go on writing the same
        // scale, and ActiveCount would be 2.
        eng::KillTweens(w.transform);
        w.SetScale(0.9f);
        eng::TweenScale(w.transform, 1.3f, 1.2f).SetEase(Ease::Linear).SetLoops(-1);
    };
    pulse();
    w.Frames(9, 0.1);
    pulse();
    EXPECT_EQ(w.tweens.ActiveCount(), 1u);
    w.Frames(3, 0.1);
    // 0.3 s is a quarter of the 1.2 s loop: 0.9 + 0.25 * 0.4 = 1.0.
    EXPECT_NEAR(w.Scale().x, 1.0f, kTolerance);
}

TEST(DestroyedTarget, EndsTheTweenQuietly) {
    TweenWorld w;
    int completed = 0;
    int writes = 0;
    auto tween = eng::TweenFloat(
                     w.transform, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
                     .OnComplete([&] { ++completed; });
    // The object leaves at the end of the frame; it is still animated within that frame.
    w.world.Destroy(w.object);
    w.Frames(1, 0.1);
    // The count is taken after the frame of the destruction, so the later comparison covers only
    // frames in which the target is gone.
    const int writesBefore = writes;
    EXPECT_GT(writesBefore, 0);
    w.Frames(20, 0.1);

    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(w.log.Lines().empty());
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
    // The handle outlives the tween; even a completing kill on it must neither throw nor call
    // back.
    EXPECT_NO_THROW(tween.Kill(true));
    EXPECT_EQ(completed, 0);
}

TEST(DestroyedTarget, EndsASequenceQuietlyWithoutItsCallbacks) {
    TweenWorld w;
    auto keeper = w.world.CreateObject("Keeper");
    const auto keeperTransform = keeper->transform().SelfRef<eng::Transform>();
    std::vector<std::string> journal;
    auto sequence = eng::MakeSequence(w.world);
    sequence.Append(eng::TweenScale(keeperTransform, 2.0f, 0.2f))
        .Append(eng::TweenScale(w.transform, 2.0f, 0.2f))
        .AppendCallback([&] { journal.push_back("callback"); })
        .OnComplete([&] { journal.push_back("complete"); });
    w.Frames(1, 0.1);

    // The first tween, on the keeper, is halfway and its target still lives. The sequence must
    // nevertheless end without its callbacks, because a later step has lost its target.
    w.world.Destroy(w.object);
    w.Frames(10, 0.1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(w.log.Lines().empty());
    // The reference now points to a destroyed object; the call must accept that and find nothing.
    EXPECT_EQ(eng::KillTweens(w.object), 0);
}

TEST(DestroyedTarget, DestroyingOnlyTheTargetComponentEndsItsTweens) {
    TweenWorld w;
    auto tint = w.object->AddComponent<Tint>();
    int completed = 0;
    auto fade = eng::TweenColor(
                    tint, [t = tint.Raw()] { return t->color; },
                    [t = tint.Raw()](eng::Color c) { t->color = c; }, eng::Color{1, 1, 1, 0}, 1.0f)
                    .OnComplete([&] { ++completed; });
    w.world.Destroy(eng::Ref<eng::Component>(tint));
    // Longer than the fade's one second at sixty frames a second, so a fade that had gone on would
    // have completed and raised the count.
    w.Frames(70);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
}

}  // namespace
