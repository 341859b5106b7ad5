/*
 * Checks which JSON bodies IdCheckAnswer::Parse accepts and what it takes from them. Accepted
 * bodies are compared by error code and birthday text; refused ones must throw eng::EngineError
 * whose message names the faulty member. Together the two tables draw the line between a member
 * that may be left out and one that is present with the wrong kind.
 */
#include "game/compliance/IdCheckAnswer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineError.h"

namespace game::test {
namespace {

struct ReadCase {
    const char* body;
    int code;
    const char* birthday;
};

class IdCheckAnswerReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IdCheckAnswerReadTest, TakesTheCodeAndTheBirthdayText) {
    const IdCheckAnswer answer = IdCheckAnswer::Parse(GetParam().body);
    EXPECT_EQ(answer.code, GetParam().code) << GetParam().body;
    EXPECT_EQ(answer.birthday, GetParam().birthday) << GetParam().body;
}

// The code may be a number or numeric text: "+0" and 0.0 both give 0, and -2147483648 is the
// lowest 32-bit value. Without "error_code" the code is kNoErrorCode. A missing "result" or a null
// "IdCardInfor" leaves the birthday empty.
INSTANTIATE_TEST_SUITE_P(
    Answers, IdCheckAnswerReadTest,
    ::testing::Values(
        ReadCase{R"({"error_code": "+0", "result": {"IdCardInfor": {"birthday": "2008/10/2"}}})", 0,
                 "2008/10/2"},
        // A birthday that is not a text is taken as its JSON text; the age test judges it.
        ReadCase{R"({"error_code": 0, "result": {"IdCardInfor": {"birthday": 20081002}}})", 0,
                 "20081002"},
        ReadCase{R"({"error_code": 0.0})", 0, ""},
        ReadCase{R"({"error_code": -2147483648})", -2147483648, ""},
        ReadCase{R"({"result": {"IdCardInfor": null}})", IdCheckAnswer::kNoErrorCode, ""}));

struct RefusedCase {
    const char* body;
    const char* reason;
};

class IdCheckAnswerRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(IdCheckAnswerRefusedTest, NamesWhatIsWrong) {
    try {
        IdCheckAnswer::Parse(GetParam().body);
        // By default FAIL records the failure and returns instead of throwing, so the catch below
        // sees just what Parse throws.
        FAIL() << "accepted " << GetParam().body;
    } catch (const eng::EngineError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("identity check answer discarded: ") + GetParam().reason);
    }
}

// 2147483648 is one above the 32-bit maximum, so it is refused rather than wrapped. Absent and
// null differ here: a null "error_code" or "result" is refused, while leaving the member out is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Answers, IdCheckAnswerRefusedTest,
    ::testing::Values(
        RefusedCase{"", "the body is not a JSON object"},
        RefusedCase{R"({"error_code": 0} trailing)", "the body is not a JSON object"},
        RefusedCase{R"({"error_code": 2147483648})", "\"error_code\" is not an integer"},
        RefusedCase{R"({"error_code": "1e3"})", "\"error_code\" is not an integer"},
        RefusedCase{R"({"error_code": null})", "\"error_code\" is not an integer"},
        RefusedCase{R"({"error_code": 0, "result": {"IdCardInfor": "2008/10/2"}})",
                    "\"IdCardInfor\" is not an object"},
        RefusedCase{R"({"error_code": 0, "result": []})", "\"result\" is not an object"},
        RefusedCase{R"({"error_code": 0, "result": null})", "\"result\" is not an object"}));

}  // namespace
}  // namespace game::test
