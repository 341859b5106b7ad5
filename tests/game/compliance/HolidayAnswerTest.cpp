/*
 * Checks how HolidayAnswer::Parse turns a JSON body into a play-day answer or refuses it. Bodies
 * in the first table must parse and give the expected isPlayDay; bodies in the second must throw
 * eng::EngineError with one exact message. The two tables feed separate parameterised suites and
 * share no state, so a row can be added to one without touching the other.
 */
#include "game/compliance/HolidayAnswer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineError.h"

namespace game::test {
namespace {

struct ReadCase {
    const char* body;
    bool playDay;
};

class HolidayAnswerReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HolidayAnswerReadTest, APlayDayIsAHolidayOrAFriday) {
    EXPECT_EQ(HolidayAnswer::Parse(GetParam().body).isPlayDay, GetParam().playDay)
        << GetParam().body;
}

// With a null "holiday" the week number decides: 5 is a play day, and both 5.0 and the text "+5"
// read as 5. The sign counts, so -5 is not a play day, and neither is 3.
INSTANTIATE_TEST_SUITE_P(Answers, HolidayAnswerReadTest,
                         ::testing::Values(
                             // Any non-null "holiday" counts, and then "week" is not needed at all.
                             ReadCase{R"({"type": {}, "holiday": false})", true},
                             ReadCase{R"({"type": {"week": "none"}, "holiday": {"holiday": true}})",
                                      true},
                             ReadCase{R"({"type": {"week": 5.0}, "holiday": null})", true},
                             ReadCase{R"({"type": {"week": "+5"}, "holiday": null})", true},
                             ReadCase{R"({"type": {"week": -5}, "holiday": null})", false},
                             ReadCase{R"({"type": {"week": 3}, "holiday": null})", false}));

struct RefusedCase {
    const char* body;
    const char* reason;
};

class HolidayAnswerRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(HolidayAnswerRefusedTest, NamesWhatIsWrong) {
    try {
        HolidayAnswer::Parse(GetParam().body);
        FAIL() << "accepted " << GetParam().body;
    } catch (const eng::EngineError& e) {
        // The common prefix is added here, so a row holds just the reason. Wrapping both sides in
        // std::string compares characters, not pointers.
        EXPECT_EQ(std::string(e.what()),
                  std::string("holiday answer discarded: ") + GetParam().reason);
    }
}

constexpr const char* kNoWeek = "\"type\".\"week\" is missing or not an integer";

// An absent "holiday" is refused although an explicit null is accepted above. An array for "type"
// is refused even though it holds a 5.
INSTANTIATE_TEST_SUITE_P(
    Answers, HolidayAnswerRefusedTest,
    ::testing::Values(RefusedCase{"", "the body is not a JSON object"},
                      RefusedCase{R"({"type": [5], "holiday": null})",
                                  "\"type\" is missing or not an object"},
                      RefusedCase{R"({"type": {"week": 5}})", "\"holiday\" is missing"},
                      // 2^32 + 5 must not wrap round to a Friday.
                      RefusedCase{R"({"type": {"week": 4294967301}, "holiday": null})", kNoWeek},
                      RefusedCase{R"({"type": {"week": 5.5}, "holiday": null})", kNoWeek},
                      RefusedCase{R"({"type": {"week": null}, "holiday": null})", kNoWeek}));

}  // namespace
}  // namespace game::test
