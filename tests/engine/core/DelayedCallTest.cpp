/*
 * Exercises calls that a Behaviour schedules by operation name with a delay in seconds. The
 * fixture registers Timed and attaches one to an object; tests then schedule calls, step the world
 * with Frames and read the names Timed has logged. A frame lasts 1/60 s unless Frames is given
 * another step.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace {

class Timed : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Timed"; }
    std::vector<std::string> calls;
    void NextGame() { calls.push_back("NextGame"); }
    void Hide() { calls.push_back("Hide"); }

    // Ties each operation name to its method. A name that is not described makes Invoke throw, as
    // the last test shows.
    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("NextGame", &Timed::NextGame).Operation("Hide", &Timed::Hide);
    }
};

struct DelayedCalls : ::testing::Test {
    TestWorld t;
    eng::Ref<eng::GameObject> object;
    eng::Ref<Timed> timed;
    void SetUp() override {
        t.world.registry().Register<Timed>("Timed");
        object = t.world.CreateObject("O");
        timed = object->AddComponent<Timed>();
    }
};

TEST_F(DelayedCalls, RunOnceWhenTheirTimeHasCome) {
    timed->Invoke("NextGame", 0.2);
    t.Frames(11);
    EXPECT_TRUE(timed->calls.empty());
    EXPECT_TRUE(timed->IsInvoking("NextGame"));
    t.Frames(1);  // 12 frames of 1/60 s make 0.2 s
    EXPECT_EQ(timed->calls, std::vector<std::string>{"NextGame"});
    t.Frames(30);
    EXPECT_EQ(timed->calls.size(), 1u);
    EXPECT_FALSE(timed->IsInvoking("NextGame"));
}

TEST_F(DelayedCalls, RunInOrderOfDueTime) {
    // Scheduled latest first, so that order of due time and order of scheduling give different
    // results.
    timed->Invoke("Hide", 2);
    timed->Invoke("NextGame", 1);
    t.Frames(3, 1.0);
    EXPECT_EQ(timed->calls, (std::vector<std::string>{"NextGame", "Hide"}));
}

TEST_F(DelayedCalls, AreCancelledWithTheirComponent) {
    timed->Invoke("NextGame", 0.5);
    t.Frames(1);
    // One frame has passed, far short of the 0.5 s delay; the 60 frames that follow make a full
    // second, enough for a surviving call to show.
    t.world.Destroy(object);
    t.Frames(60);
    EXPECT_TRUE(timed->calls.empty());
}

TEST_F(DelayedCalls, CancelInvokeByNameLeavesTheOthers) {
    timed->Invoke("NextGame", 0.5);
    timed->Invoke("Hide", 0.5);
    // Both calls are due at the same moment, so the cancelled name alone decides which one is
    // missing.
    timed->CancelInvoke("NextGame");
    t.Frames(60);
    EXPECT_EQ(timed->calls, std::vector<std::string>{"Hide"});
}

TEST_F(DelayedCalls, StillRunWhileTheBehaviourIsDisabled) {
    timed->Invoke("Hide", 0.1);
    timed->SetEnabled(false);
    // Ten frames are about 0.17 s, past the 0.1 s delay.
    t.Frames(10);
    EXPECT_EQ(timed->calls, std::vector<std::string>{"Hide"});
}

TEST_F(DelayedCalls, AnUnknownOperationNameIsAnError) {
    EXPECT_THROW(timed->Invoke("NoSuchThing", 1), eng::EngineError);
}

}  // namespace
