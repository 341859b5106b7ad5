/*
 * Checks the arithmetic and ISO text of eng::DateTime and the ways eng::Culture turns date-times
 * into text and back. Two tables drive the culture tests: one formats a value and parses its text
 * back, the other only reads, through the more lenient ParseGeneral. A refused text comes back as
 * an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"

namespace {

struct CultureCase {
    const char* culture;
    eng::DateTime value;
    const char* text;
};

class CultureForms : public ::testing::TestWithParam<CultureCase> {};

TEST_P(CultureForms, FormatAndParseBack) {
    const auto& c = GetParam();
    const auto culture = eng::Culture::Named(c.culture);
    EXPECT_EQ(culture.Format(c.value), c.text);
    // Parsing starts from the table's text, not from the output of Format, so each direction is
    // checked on its own.
    const auto parsed = culture.Parse(c.text);
    // ASSERT ends the test here on failure, because dereferencing an empty optional below would be
    // undefined.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.value);
}

// The en-US rows cover the twelve-hour clock: hour 0 is written as 12 AM and hour 13 as 1 PM.
// zh-CN leaves month, day and hour unpadded but pads minutes and seconds (9:05:07), while the
// invariant form pads month, day and hour too.
INSTANTIATE_TEST_SUITE_P(
    Cultures, CultureForms,
    ::testing::Values(CultureCase{"zh-CN", eng::DateTime::FromFields(2026, 12, 3, 9, 5, 7),
                                  "2026/12/3 9:05:07"},
                      CultureCase{"zh-CN", eng::DateTime::FromFields(2027, 1, 15, 23, 59, 59),
                                  "2027/1/15 23:59:59"},
                      CultureCase{"en-US", eng::DateTime::FromFields(2026, 12, 3, 0, 5, 7),
                                  "12/3/2026 12:05:07 AM"},
                      CultureCase{"en-US", eng::DateTime::FromFields(2026, 12, 3, 13, 5, 7),
                                  "12/3/2026 1:05:07 PM"},
                      CultureCase{"invariant", eng::DateTime::FromFields(2026, 2, 3, 4, 5, 6),
                                  "02/03/2026 04:05:06"}));

TEST(CultureParse, RejectsTextOfAnotherFormOrImpossibleDates) {
    const auto zh = eng::Culture::Named("zh-CN");
    // Apart from the first two, each text misses in one way: dashes for slashes, month 13, 30
    // February, hour 25, or words left over after a complete date. Parse has to match the whole
    // string.
    for (const char* bad : {"", "garbage", "2026-12-03 09:05:07", "2026/13/3 9:05:07",
                            "2026/2/30 9:05:07", "2026/12/3 25:00:00", "2026/12/3 9:05:07 extra"}) {
        EXPECT_FALSE(zh.Parse(bad).has_value()) << bad;
    }
}

TEST(DateTimes, ArithmeticAndCalendarFields) {
    const auto a = eng::DateTime::FromFields(2026, 12, 31, 23, 59, 30);
    // 23:59:30 plus 45 s passes midnight on 31 December, so the carry runs through day, month and
    // year to 00:00:15 on 1 January 2027.
    const auto b = a.AddSeconds(45);
    EXPECT_EQ(b.Year(), 2027);
    EXPECT_EQ(b.Month(), 1);
    EXPECT_EQ(b.Day(), 1);
    EXPECT_EQ(b.Second(), 15);
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 45);
    EXPECT_DOUBLE_EQ(a.SecondsSince(b), -45);
    EXPECT_EQ(eng::DateTime::FromFields(2026, 12, 25).DayOfWeek(), 5);  // a Friday
    // 2024 is a leap year, so 29 February exists and one day (86400 s) later is 1 March.
    EXPECT_EQ(eng::DateTime::FromFields(2024, 2, 29).AddSeconds(86400).Month(), 3);
}

TEST(DateTimes, IsoForm) {
    const auto parsed = eng::DateTime::ParseIso("2026-12-23T15:04:05");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToIso(), "2026-12-23T15:04:05");
    // The time part may be left out, but once a T is written a time has to follow.
    EXPECT_TRUE(eng::DateTime::ParseIso("2026-12-23"));
    EXPECT_FALSE(eng::DateTime::ParseIso("2026-12-23T"));
    EXPECT_FALSE(eng::DateTime::ParseIso("yesterday"));
}

struct GeneralCase {
    const char* culture;
    const char* text;
    // Empty when the text must be refused.
    std::optional<eng::DateTime> expected;
};

class CultureGeneralReading : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(CultureGeneralReading, AcceptsTheFullFormItsDatePartAndIso) {
    const auto& c = GetParam();
    // Comparing the optionals directly covers both outcomes: two empty ones are equal, an empty
    // and a filled one are not.
    EXPECT_EQ(eng::Culture::Named(c.culture).ParseGeneral(c.text), c.expected) << c.text;
}

// Dashed ISO dates are read under either culture, though Parse above refuses dashes for zh-CN.
// Slashed dates follow the culture's order: 10/2/2008 in en-US is 2 October. An impossible day
// such as 30 February is refused in ISO form too.
INSTANTIATE_TEST_SUITE_P(
    Texts, CultureGeneralReading,
    ::testing::Values(
        GeneralCase{"zh-CN", "2026/10/2 20:15:00", eng::DateTime::FromFields(2026, 10, 2, 20, 15)},
        GeneralCase{"zh-CN", "2008/10/2", eng::DateTime::FromFields(2008, 10, 2)},
        GeneralCase{"zh-CN", "2008-10-02", eng::DateTime::FromFields(2008, 10, 2)},
        GeneralCase{"zh-CN", "2008-10-02T07:30:00", eng::DateTime::FromFields(2008, 10, 2, 7, 30)},
        GeneralCase{"en-US", "10/2/2008", eng::DateTime::FromFields(2008, 10, 2)},
        GeneralCase{"en-US", "1990-01-01", eng::DateTime::FromFields(1990, 1, 1)},
        GeneralCase{"zh-CN", "2008-02-30", std::nullopt},
        GeneralCase{"zh-CN", "unknown", std::nullopt}, GeneralCase{"zh-CN", "", std::nullopt}));

}  // namespace
