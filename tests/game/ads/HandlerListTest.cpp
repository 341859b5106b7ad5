/*
 * Tests how RewardHandle keeps and calls its list of handlers. A handler is identified by its
 * object and operation, not by the function it holds, and may be registered more than once. The
 * tests register handlers that log their calls, change the list either between raises or from
 * inside one, and compare which were called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/RewardHandle.h"

namespace {

using game::RewardHandle;
using game::RewardType;

// Handlers tell themselves apart by a tag, so a test can see which of two equal ones is left.
struct Recorder {
    std::vector<std::string> calls;

    // The handler captures this recorder by pointer, so the recorder must outlive any raise that
    // can reach it.
    RewardHandle::Handler Make(const void* object, std::string operation, std::string tag) {
        return {object, std::move(operation), [this, tag = std::move(tag)](RewardType) {
                    calls.push_back(tag);
                }};
    }
};

// Just the addresses of these two are used, as the identities of two handler owners.
const int kButtonA = 1;
const int kButtonB = 2;

struct UnregisterCase {
    const char* name;
    const void* object;
    const char* operation;
    // The tags expected after the removal, in registration order.
    std::vector<std::string> left;
};

class Unregistering : public ::testing::TestWithParam<UnregisterCase> {};

TEST_P(Unregistering, RemovesTheLastEqualHandlerOnly) {
    const auto& c = GetParam();
    Recorder r;
    RewardHandle list;
    list.Register(r.Make(&kButtonA, "Completed", "A1"));
    list.Register(r.Make(&kButtonA, "Closed", "A-closed"));
    list.Register(r.Make(&kButtonB, "Completed", "B"));
    list.Register(r.Make(&kButtonA, "Completed", "A2"));
    // The probe is a new handler with a tag of its own, so a match can come only from the object
    // and operation. For &kButtonA with "Completed", both A1 and A2 are equal to it, and A2 goes
    // because it was registered last.
    list.Unregister(r.Make(c.object, c.operation, "probe"));
    list.Raise(RewardType::None);
    EXPECT_EQ(r.calls, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    HandlerList, Unregistering,
    ::testing::Values(
        UnregisterCase{"SameObjectAndOperation", &kButtonA, "Completed", {"A1", "A-closed", "B"}},
        UnregisterCase{
            "SameOperationOfAnotherObject", &kButtonB, "Completed", {"A1", "A-closed", "A2"}},
        UnregisterCase{"AnotherOperationOfTheSameObject", &kButtonA, "Closed", {"A1", "B", "A2"}},
        UnregisterCase{"NotThere", &kButtonB, "Closed", {"A1", "A-closed", "B", "A2"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(HandlerList, RegisteringTwiceCallsTwiceInRegistrationOrderWithTheArgument) {
    std::vector<RewardType> seen;
    RewardHandle list;
    const RewardHandle::Handler handler{&kButtonA, "Completed", [&](RewardType t) {
                                            seen.push_back(t);
                                        }};
    list.Register(handler);
    list.Register(handler);
    list.Raise(RewardType::LevelTime);
    EXPECT_EQ(seen, (std::vector{RewardType::LevelTime, RewardType::LevelTime}));
    // Removes one of the two registrations, so the next raise adds a single call: 2 + 1 = 3.
    list.Unregister(handler);
    list.Raise(RewardType::MainGrift);
    EXPECT_EQ(seen.size(), 3U);
}

TEST(HandlerList, ARaiseCallsEveryoneRegisteredWhenItBeganWhateverTheyChange) {
    Recorder r;
    RewardHandle list;
    const auto second = r.Make(&kButtonB, "Completed", "second");
    list.Register({&kButtonA, "Completed", [&](RewardType) {
                       r.calls.push_back("first");
                       // Both changes happen while the raise is under way: second is still called
                       // although it was just removed, and late is not, although it was just
                       // added.
                       list.Unregister(second);
                       list.Register(r.Make(&kButtonA, "Closed", "late"));
                   }});
    list.Register(second);
    list.Raise(RewardType::None);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "second"}));
    r.calls.clear();
    list.Raise(RewardType::None);
    // The first handler runs again and registers another late, but that one has to wait for a
    // further raise, so late appears once here.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "late"}));
}

TEST(HandlerList, AHandlerRemovingItselfDuringARaiseIsGoneFromTheNextOne) {
    int calls = 0;
    RewardHandle list;
    // The call starts out null because the lambda refers to self, which must exist first. It is
    // filled in before Register.
    RewardHandle::Handler self{&kButtonA, "Completed", nullptr};
    self.call = [&](RewardType) {
        ++calls;
        list.Unregister(self);
    };
    list.Register(self);
    list.Raise(RewardType::None);
    list.Raise(RewardType::None);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.Count(), 0U);
}

}  // namespace
