/*
 * Tests the calendar and clock beneath the services: conversion between dates and day counts,
 * strict parsing of dates and ISO 8601 times, HTTP dates, and a clock that can be fixed and
 * released. An instant is kept as Unix seconds with a separate UTC offset, which matters only when
 * a local date is wanted.
 */
#include "tools/devservices/ServiceClock.h"

#include <gtest/gtest.h>

namespace devservices {
namespace {

TEST(CivilDate, DaysRoundTripAndWeekdays) {
    // Covers about 2190 years on each side of 1970. The step of 997 is no multiple of 7, so the
    // samples fall on changing weekdays and days of the month.
    for (std::int64_t days = -800000; days <= 800000; days += 997) {
        EXPECT_EQ(CivilDate::FromDays(days).ToDays(), days);
    }
    EXPECT_EQ(CivilDate::FromDays(0), (CivilDate{1970, 1, 1}));
    EXPECT_EQ((CivilDate{1970, 1, 1}).Weekday(), 4);
    EXPECT_EQ((CivilDate{2026, 10, 2}).Weekday(), 5);
    EXPECT_EQ((CivilDate{2027, 2, 7}).Weekday(), 7);
    // Day -3, a Monday. The weekday must also come out right for negative counts, where the
    // remainder in C++ is negative.
    EXPECT_EQ((CivilDate{1969, 12, 29}).Weekday(), 1);
}

TEST(CivilDate, ParsesOnlyRealDates) {
    EXPECT_EQ(CivilDate::Parse("2024-02-29"), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(CivilDate::Parse("2026-02-29"), std::nullopt);
    EXPECT_EQ(CivilDate::Parse("2026-13-01"), std::nullopt);
    EXPECT_EQ(CivilDate::Parse("2026-1-01"), std::nullopt);
    // 1900 was not a leap year but 2000 was, as full centuries need to be divisible by 400.
    EXPECT_EQ(CivilDate::ParseCompact("19000229"), std::nullopt);
    EXPECT_EQ(CivilDate::ParseCompact("20000229"), (CivilDate{2000, 2, 29}));
}

struct IsoCase {
    const char* text;
    std::int64_t unixSeconds;
    int offset;
};

class Iso8601Test : public ::testing::TestWithParam<IsoCase> {};

// The offset is taken off to get the instant: 20:15 at +08:00, 12:15Z and 07:15 at -05:00 are all
// 1790943300. A text without a zone counts as UTC, and fractions of a second are dropped.
TEST_P(Iso8601Test, ReadsTheInstantAndItsOffset) {
    const auto time = ServiceClock::ParseIso8601(GetParam().text);
    ASSERT_TRUE(time.has_value()) << GetParam().text;
    EXPECT_EQ(time->unixSeconds, GetParam().unixSeconds);
    EXPECT_EQ(time->utcOffsetSeconds, GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Iso8601Test,
    ::testing::Values(IsoCase{"1970-01-01T00:00:00Z", 0, 0}, IsoCase{"1970-01-01T00:00:00", 0, 0},
                      IsoCase{"2026-10-02T20:15:00+08:00", 1790943300, 28800},
                      IsoCase{"2026-10-02T12:15:00.250Z", 1790943300, 0},
                      IsoCase{"2026-10-02T07:15:00-05:00", 1790943300, -18000}));

TEST(ServiceClock, RefusesTextsThatAreNoTime) {
    for (const char* text :
         {"", "2026-10-02", "2026-10-02T25:00:00Z", "2026-10-02T20:15:00+8",
          "2026-10-02T20:15:00 GMT", "2026-02-30T00:00:00Z", "2026-10-02T20:15:00."}) {
        EXPECT_EQ(ServiceClock::ParseIso8601(text), std::nullopt) << text;
    }
}

TEST(ServiceClock, WritesHttpDates) {
    EXPECT_EQ(ServiceClock::HttpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
    EXPECT_EQ(ServiceClock::HttpDate(1790943300), "Fri, 02 Oct 2026 12:15:00 GMT");
    // One second before 1970 belongs to the previous day, so the division into days must round
    // down and not towards zero.
    EXPECT_EQ(ServiceClock::HttpDate(-1), "Wed, 31 Dec 1969 23:59:59 GMT");
}

TEST(ServiceClock, LocalDateUsesTheOffset) {
    // 20:15 UTC on Friday is already Saturday at +08:00.
    const ServiceTime late{*ServiceClock::ParseIso8601("2026-10-02T20:15:00Z")};
    EXPECT_EQ(late.LocalDate(), (CivilDate{2026, 10, 2}));
    // The same instant eight hours on is 04:15 of the next day.
    EXPECT_EQ((ServiceTime{late.unixSeconds, 8 * 3600}).LocalDate(), (CivilDate{2026, 10, 3}));
}

TEST(ServiceClock, FixedTimeStandsStillUntilReleased) {
    ServiceClock clock;
    const ServiceTime fixed{1790943300, 28800};
    clock.Fix(fixed);
    EXPECT_EQ(clock.Now().unixSeconds, fixed.unixSeconds);
    EXPECT_EQ(clock.Now().utcOffsetSeconds, fixed.utcOffsetSeconds);
    clock.Release();
    // Holds as long as the real time is not exactly the fixed second.
    EXPECT_NE(clock.Now().unixSeconds, fixed.unixSeconds);
}

}  // namespace
}  // namespace devservices
