/*
 * Checks how coroutines started on a behaviour run, wait, fail and end. Small coroutines push
 * words onto the trace of a Runner; the tests start them, step a TestWorld by hand where time must
 * pass, and compare the trace, which makes the order and the frame of a resume visible.
 * RunningRoutines() falling to 0 shows that an ended routine is not kept.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace {

class Runner : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Runner"; }
    std::vector<std::string> trace;
};

eng::Task<> FramesAndSeconds(Runner& r) {
    r.trace.push_back("begin");
    co_await eng::NextFrame{};
    r.trace.push_back("next frame");
    co_await eng::WaitForSeconds{1.0};
    r.trace.push_back("one second");
}

eng::Task<std::string> Download(eng::Pending<std::string> request) {
    std::string body = co_await request;
    co_return "got " + body;
}

eng::Task<> UsesDownload(Runner& r, eng::Pending<std::string> request) {
    r.trace.push_back(co_await Download(request));
}

eng::Task<int> Fails() {
    co_await eng::NextFrame{};
    throw std::runtime_error("bad document");
    co_return 0;
}

eng::Task<> CatchesNested(Runner& r) {
    try {
        co_await Fails();
    } catch (const std::exception& e) {
        r.trace.push_back(std::string("caught ") + e.what());
    }
}

eng::Task<> LetsItThrough(Runner& r) {
    r.trace.push_back("before");
    co_await Fails();
    r.trace.push_back("never");
}

struct Routines : ::testing::Test {
    TestWorld t;
    eng::Ref<eng::GameObject> object;
    eng::Ref<Runner> runner;
    void SetUp() override {
        object = t.world.CreateObject("R");
        runner = object->AddComponent<Runner>();
    }
};

TEST_F(Routines, RunToTheFirstSuspensionThenResumeOnTheLoop) {
    runner->StartCoroutine(FramesAndSeconds(*runner));
    EXPECT_EQ(runner->trace, std::vector<std::string>{"begin"});
    t.Frames(1);
    EXPECT_EQ(runner->trace.back(), "next frame");
    // The wait begins in the frame that pushed "next frame". After 59 more frames 59/60 of a
    // second has passed, so the trace still holds two entries; the 60th completes the second.
    t.Frames(59);
    EXPECT_EQ(runner->trace.size(), 2u);
    t.Frames(1);
    EXPECT_EQ(runner->trace.back(), "one second");
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
}

TEST_F(Routines, AwaitAnOperationThatFinishesLater) {
    eng::Pending<std::string> request;
    // The coroutine takes its own copy of the handle, yet resolving the one kept here wakes it, so
    // both copies must share one state.
    runner->StartCoroutine(UsesDownload(*runner, request));
    t.Frames(5);
    EXPECT_TRUE(runner->trace.empty());
    request.Resolve("map.json");
    EXPECT_TRUE(runner->trace.empty());  // resumes in the frame loop, not inside Resolve
    t.Frames(1);
    EXPECT_EQ(runner->trace, std::vector<std::string>{"got map.json"});
}

TEST_F(Routines, AnOperationAlreadyFinishedDoesNotSuspend) {
    eng::Pending<std::string> request;
    request.Resolve("early");
    runner->StartCoroutine(UsesDownload(*runner, request));
    // No frame is stepped here: Download and its caller both run to the end inside StartCoroutine.
    EXPECT_EQ(runner->trace, std::vector<std::string>{"got early"});
}

TEST_F(Routines, AnExceptionPassesToTheAwaitingTask) {
    runner->StartCoroutine(CatchesNested(*runner));
    t.Frames(2);
    EXPECT_EQ(runner->trace, std::vector<std::string>{"caught bad document"});
}

TEST_F(Routines, AnUncaughtExceptionEndsTheRoutineAndIsLogged) {
    runner->StartCoroutine(LetsItThrough(*runner), "LoadLevelConfig");
    t.Frames(3);
    EXPECT_EQ(runner->trace, std::vector<std::string>{"before"});
    // The message joins the type name, the name given to StartCoroutine, the object's name and the
    // exception's text.
    EXPECT_TRUE(t.LoggedError("Runner.routine LoadLevelConfig on \"R\" failed: bad document"));
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
}

TEST_F(Routines, AreCancelledWhenTheirOwnerIsDestroyed) {
    eng::Pending<std::string> request;
    runner->StartCoroutine(UsesDownload(*runner, request));
    t.world.Destroy(object);
    t.Frames(1);
    // The owner is already gone when the value arrives, so a resume now would add to the trace of
    // a destroyed Runner.
    request.Resolve("late");
    t.Frames(2);
    EXPECT_TRUE(runner->trace.empty());
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
}

TEST_F(Routines, StopAllCoroutinesFromInsideARoutineIsSafe) {
    struct Self {
        static eng::Task<> StopsItself(Runner& r) {
            co_await eng::NextFrame{};
            // Stopping does not cut the coroutine off at this call. It runs on to its next
            // suspension, which is why "stopped" is recorded and "never" is not.
            r.StopAllCoroutines();
            r.trace.push_back("stopped");
            co_await eng::NextFrame{};
            r.trace.push_back("never");
        }
    };
    runner->StartCoroutine(Self::StopsItself(*runner));
    t.Frames(3);
    EXPECT_EQ(runner->trace, std::vector<std::string>{"stopped"});
    EXPECT_EQ(t.world.RunningRoutines(), 0u);
}

}  // namespace
