/*
 * Shows what eng::Ref handles do once their target is destroyed, or when they were never set. A
 * handle to a destroyed target tests false but can still be dereferenced: methods that touch other
 * live objects work, while calls into the destroyed object's own tree throw EngineError.
 * Destruction happens at the end of a frame, so tests call Destroy and then Frames before they
 * look.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Transform.h"

namespace {

// A screen-like component that pays a reward into another object even after it was closed.
class Wallet : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Wallet"; }
    int coins = 0;
};

class Payer : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "Payer"; }
    eng::Ref<Wallet> wallet;
    // Goes through the wallet handle alone and not through this component's own object, so it
    // still works after the Payer is destroyed.
    void Pay() { wallet->coins += 15; }
    // Needs the transform of its own object, so it throws once that object is destroyed.
    void MoveSelf() { transform().SetLocalPosition({1, 2, 0}); }
};

TEST(Handles, EmptyAfterDestructionButMethodsTouchingOthersStillRun) {
    TestWorld t;
    auto wallet = t.world.CreateObject("Wallet")->AddComponent<Wallet>();
    auto screen = t.world.CreateObject("Screen");
    eng::Ref<Payer> payer = screen->AddComponent<Payer>();
    payer->wallet = wallet;
    t.world.Destroy(screen);
    t.Frames(1);

    // False here means destroyed, not null: the next line dereferences the same handle and must
    // succeed.
    ASSERT_FALSE(payer);
    payer->Pay();
    EXPECT_EQ(wallet->coins, 15);
}

TEST(Handles, TouchingTheDestroyedObjectsOwnTreeRaisesAnEngineError) {
    TestWorld t;
    auto screen = t.world.CreateObject("Screen");
    auto child = t.world.CreateObject("Child", screen);
    auto payer = screen->AddComponent<Payer>();
    t.world.Destroy(screen);
    t.Frames(1);

    EXPECT_THROW(payer->MoveSelf(), eng::EngineError);
    EXPECT_THROW(payer->gameObject(), eng::EngineError);
    EXPECT_THROW(screen->transform(), eng::EngineError);
    EXPECT_THROW(screen->GetComponent<Payer>(), eng::EngineError);
    EXPECT_THROW(screen->FindChild("Child"), eng::EngineError);
    // Only the parent was passed to Destroy; the child went with it.
    EXPECT_THROW(child->SetActive(false), eng::EngineError);
    // The name outlives the object, and the error text checked in a later test quotes it.
    EXPECT_EQ(screen->name(), "Screen");
}

TEST(Handles, UsingAnUnsetHandleRaisesAndTestsEmpty) {
    eng::Ref<eng::GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    // An unset handle throws even for name(), which a destroyed object still answers.
    EXPECT_THROW(none->name(), eng::EngineError);
}

TEST(Handles, AnErrorFromADestroyedHandleEndsOnlyTheStep) {
    class UsesDead : public eng::Behaviour {
      public:
        std::string_view TypeName() const override { return "UsesDead"; }
        eng::Ref<eng::GameObject> target;
        int reached = 0;
        void Update() override {
            // Throws from the second frame on, so the increment below is skipped. The world logs
            // the error and goes on with the next frame.
            target->SetActive(true);
            ++reached;
        }
    };
    TestWorld t;
    auto target = t.world.CreateObject("Target");
    auto user = t.world.CreateObject("User")->AddComponent<UsesDead>();
    user->target = target;
    t.world.Destroy(target);
    t.Frames(3);
    EXPECT_EQ(user->reached, 1);  // the first frame ran before the end-of-frame destruction
    EXPECT_TRUE(t.LoggedError("SetActive on the destroyed object \"Target\""));
}

TEST(Handles, GetComponentSkipsDestroyedComponents) {
    TestWorld t;
    auto object = t.world.CreateObject("O");
    auto wallet = object->AddComponent<Wallet>();
    // Passing a Ref to the component destroys that component alone; its object stays alive, as the
    // checks below confirm.
    t.world.Destroy(eng::Ref<eng::Component>(wallet));
    t.Frames(1);
    EXPECT_FALSE(wallet);
    EXPECT_TRUE(object);
    EXPECT_FALSE(object->GetComponent<Wallet>());
}

}  // namespace
