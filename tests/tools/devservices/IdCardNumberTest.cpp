/*
 * Tests the rules for 18-character identity numbers: the check character, the age of majority and
 * the complete check that joins them. Today's date is passed in by the caller, so the results do
 * not depend on the day the tests run.
 */
#include "tools/devservices/IdCardNumber.h"

#include <gtest/gtest.h>

namespace devservices {
namespace {

TEST(IdCardNumber, CheckCharacterFollowsMod11Weights) {
    EXPECT_EQ(IdCardNumber::CheckCharacter("11010519491231002"), 'X');
    EXPECT_EQ(IdCardNumber::CheckCharacter("11010519900101123"), '2');
    EXPECT_EQ(IdCardNumber::CheckCharacter("44030520081002123"), '0');
    // Sixteen digits, or a letter among the seventeen, give no check character at all.
    EXPECT_EQ(IdCardNumber::CheckCharacter("1101051949123100"), std::nullopt);
    EXPECT_EQ(IdCardNumber::CheckCharacter("1101051949123100A"), std::nullopt);
}

struct AgeCase {
    CivilDate birth;
    CivilDate today;
    bool adult;
};

class IdCardAgeTest : public ::testing::TestWithParam<AgeCase> {};

// The birthday itself already counts: born on 2008-10-02 is adult on 2026-10-02, born one day
// later is not.
TEST_P(IdCardAgeTest, AdultFromTheEighteenthBirthdayOn) {
    const AgeCase& c = GetParam();
    EXPECT_EQ(IdCardNumber::IsAdult(c.birth, c.today), c.adult);
}

INSTANTIATE_TEST_SUITE_P(
    Birthdays, IdCardAgeTest,
    ::testing::Values(
        AgeCase{{2008, 10, 2}, {2026, 10, 2}, true}, AgeCase{{2008, 10, 3}, {2026, 10, 2}, false},
        AgeCase{{2008, 11, 1}, {2026, 10, 31}, false}, AgeCase{{2008, 9, 30}, {2026, 10, 1}, true},
        AgeCase{{2009, 1, 1}, {2026, 12, 31}, false}, AgeCase{{1990, 6, 1}, {2026, 1, 1}, true},
        // Born on 29 February: eighteen on 1 March of a common year.
        AgeCase{{2008, 2, 29}, {2026, 2, 28}, false}, AgeCase{{2008, 2, 29}, {2026, 3, 1}, true}));

TEST(IdCardNumber, CheckGivesTheBirthDateOfAValidNumber) {
    // The small x must be accepted as the check character X. The seventeenth digit is 2, and an
    // even digit there means not male.
    const IdCheck check = IdCardNumber::Check("11010519491231002x", {2026, 10, 2});
    EXPECT_EQ(check.verdict, IdVerdict::Adult);
    ASSERT_TRUE(check.birthDate.has_value());
    EXPECT_EQ(*check.birthDate, (CivilDate{1949, 12, 31}));
    EXPECT_FALSE(check.male);
}

TEST(IdCardNumber, CheckRefusesWhatIsNoValidNumber) {
    const CivilDate today{2026, 10, 2};
    // In order: wrong check digit, birth date after today, 29 February in the common year 1900,
    // seventeen characters, nineteen characters, empty text, and a byte outside ASCII in the last
    // place.
    for (const char* number :
         {"110105199001011233", "110105202610031233", "110105190002291239", "11010519900101123",
          "1101051990010112320", "", "11010519900101123\xE5"}) {
        const IdCheck check = IdCardNumber::Check(number, today);
        EXPECT_EQ(check.verdict, IdVerdict::Invalid) << number;
        EXPECT_FALSE(check.birthDate.has_value()) << number;
    }
}

}  // namespace
}  // namespace devservices
