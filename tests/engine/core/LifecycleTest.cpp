/*
 * Checks when and in what order the world calls the lifecycle steps of components. Recorder
 * components append entries such as "a.Update" to a journal, which tests clear between phases so
 * that a comparison sees only new calls. Attaching to an active object runs Awake and OnEnable at
 * once, while Start, Update and destruction wait for Frames. Other tests cover exceptions,
 * quitting and the freeing of components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.h"

using ::testing::ElementsAre;

namespace {

struct Pair {
    eng::Ref<Recorder> a;
    eng::Ref<Recorder> b;
};

// Gives both recorders one journal, so their calls land in a single list and the order between a
// and b can be checked. Tag and journal are set before attaching, because AttachComponent on an
// active object already calls Awake and OnEnable.
Pair TwoRecorders(TestWorld& t, const eng::Ref<eng::GameObject>& object) {
    auto journal = std::make_shared<std::vector<std::string>>();
    auto a = std::make_shared<Recorder>();
    a->tag = "a";
    a->journal = journal;
    auto b = std::make_shared<Recorder>();
    b->tag = "b";
    b->journal = journal;
    object->AttachComponent(a);
    object->AttachComponent(b);
    (void)t;
    return {eng::Ref<Recorder>(a), eng::Ref<Recorder>(b)};
}

TEST(Lifecycle, StepsRunInFrameOrderAndCreationOrder) {
    TestWorld t;
    auto object = t.world.CreateObject("O");
    auto [a, b] = TwoRecorders(t, object);
    EXPECT_THAT(*a->journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    a->journal->clear();
    t.Frames(2);
    // Every pending Start runs before the first Update, and the second frame does not repeat
    // Start.
    EXPECT_THAT(*a->journal,
                ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"));
}

TEST(Lifecycle, InactiveObjectWakesAndStartsOnlyWhenActivated) {
    TestWorld t;
    auto object = t.world.CreateObject("O");
    object->SetActive(false);
    // Attaching to an inactive object runs no step, and neither do the two frames after it.
    // Activation later makes up for Awake and OnEnable, and Start follows.
    auto [a, b] = TwoRecorders(t, object);
    t.Frames(2);
    EXPECT_TRUE(a->journal->empty());
    object->SetActive(true);
    t.Frames(1);
    EXPECT_THAT(*a->journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                         "a.Start", "b.Start", "a.Update", "b.Update"));
}

TEST(Lifecycle, DisabledBehaviourNeitherStartsNorUpdatesUntilEnabled) {
    TestWorld t;
    auto object = t.world.CreateObject("O");
    auto [a, b] = TwoRecorders(t, object);
    a->journal->clear();
    // a is enabled but not yet started, so disabling it logs OnDisable and leaves Start pending.
    // Start then runs in the first frame after it is enabled again, before that frame's Update.
    a->SetEnabled(false);
    t.Frames(1);
    EXPECT_THAT(*a->journal, ElementsAre("a.OnDisable", "b.Start", "b.Update"));
    a->journal->clear();
    a->SetEnabled(true);
    t.Frames(1);
    EXPECT_THAT(*a->journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "b.Update"));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtree) {
    TestWorld t;
    auto parent = t.world.CreateObject("P");
    auto child = t.world.CreateObject("C", parent);
    auto r = child->AddComponent<Recorder>();
    t.Frames(1);
    r->journal->clear();
    parent->SetActive(false);
    t.Frames(1);
    // The child hears of the change once and gets no Update. Its own flag stays true, which is why
    // activeSelf and activeInHierarchy differ below.
    EXPECT_THAT(*r->journal, ElementsAre("r.OnDisable"));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST(Lifecycle, ComponentsCreatedDuringStartStartInTheSameFrame) {
    class Spawner : public eng::Behaviour {
      public:
        std::string_view TypeName() const override { return "Spawner"; }
        eng::Ref<Recorder> spawned;
        void Start() override {
            // This runs in the middle of the frame's Start phase, so the new Recorder has to be
            // picked up by the phase already under way and then by Update.
            spawned = world().CreateObject("Spawned")->AddComponent<Recorder>();
        }
    };
    TestWorld t;
    auto spawner = t.world.CreateObject("S")->AddComponent<Spawner>();
    t.Frames(1);
    EXPECT_THAT(*spawner->spawned->journal,
                ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update"));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    TestWorld t;
    auto object = t.world.CreateObject("Doomed");
    auto child = t.world.CreateObject("Child", object);
    auto r = child->AddComponent<Recorder>();
    t.Frames(1);
    r->journal->clear();
    // Destroy only schedules the removal: until the frame ends the handle tests true, Find sees
    // the object and the child gets one more Update. Then OnDisable and OnDestroy run, and the
    // handles to object, child and component all turn false.
    t.world.Destroy(object);
    EXPECT_TRUE(object);
    EXPECT_TRUE(t.world.Find("Doomed"));
    t.Frames(1);
    EXPECT_THAT(*r->journal, ElementsAre("r.Update", "r.OnDisable", "r.OnDestroy"));
    EXPECT_FALSE(object);
    EXPECT_FALSE(child);
    EXPECT_FALSE(r);
    EXPECT_FALSE(t.world.Find("Doomed"));
    EXPECT_TRUE(t.world.Roots().empty());
}

TEST(Lifecycle, AnExceptionEndsOnlyThatStep) {
    class Thrower : public eng::Behaviour {
      public:
        std::string_view TypeName() const override { return "Thrower"; }
        int updates = 0;
        void Update() override {
            ++updates;
            // Thrown in every frame. The world catches and logs it without disabling the
            // component, so two frames give two updates.
            throw std::runtime_error("boom in update");
        }
    };
    TestWorld t;
    auto object = t.world.CreateObject("Bad");
    auto thrower = object->AddComponent<Thrower>();
    // Created after the Thrower, so its Update comes later in the frame; two recorded updates show
    // that the exception did not cut the frame short.
    auto after = t.world.CreateObject("Good")->AddComponent<Recorder>();
    t.Frames(2);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(std::count(after->journal->begin(), after->journal->end(), "r.Update"), 2);
    EXPECT_TRUE(t.LoggedError("Thrower.Update on \"Bad\" failed: boom in update"));
}

TEST(Lifecycle, QuitStepReachesLiveComponentsOnly) {
    TestWorld t;
    auto live = t.world.CreateObject("Live")->AddComponent<Recorder>();
    auto hidden = t.world.CreateObject("Hidden");
    auto off = hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    t.world.RunQuit();
    EXPECT_EQ(live->journal->back(), "r.Quit");
    // The recorder joined while Hidden was still active, so its journal already has entries and
    // back() is valid.
    EXPECT_NE(off->journal->back(), "r.Quit");
}

}  // namespace

namespace {

// A component holding a callback that holds the component itself: a cycle of handles.
class Looped : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Looped"; }
    std::function<void()> callback;
    // Breaks the cycle: the callback's captured handle keeps the component alive, and the
    // component owns the callback, so the reference count could not reach zero by itself.
    void ReleaseCallbacks() override { callback = nullptr; }
};

TEST(Lifecycle, ADestroyedComponentReleasesItsCallbacksAndIsFreed) {
    TestWorld t;
    auto object = t.world.CreateObject("Screen");
    std::weak_ptr<eng::Component> watch;
    {
        // The inner scope drops this handle at its end, leaving the callback's own capture as the
        // only handle the test has made to the component.
        auto looped = object->AddComponent<Looped>();
        looped->callback = [self = looped] {
            (void)self;
        };
        watch = looped.Shared();
    }
    t.world.Destroy(object);
    object.Reset();
    t.Frames(1);
    // An expired weak pointer proves that the memory was freed, which a handle testing false would
    // not.
    EXPECT_TRUE(watch.expired());
}

}  // namespace
