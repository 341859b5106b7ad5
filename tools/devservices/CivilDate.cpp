/*
 * Converts calendar dates to and from text and day counts. Both parsers cut the text at fixed
 * columns and build a date only after every piece has proved numeric and the whole has passed
 * IsValid. ToDays and FromDays are inverses that count years from March, and Weekday is derived
 * from the day count.
 */
#include "tools/devservices/CivilDate.h"

#include <cstdio>

namespace devservices {
namespace {

// Takes digits only, so a sign or a space fails, and so does empty text. There is no overflow
// check: the callers pass at most four characters.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return text.empty() ? std::nullopt : std::optional<int>(value);
}

std::optional<CivilDate> Checked(std::optional<int> year, std::optional<int> month,
                                 std::optional<int> day) {
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const CivilDate date{*year, *month, *day};
    return date.IsValid() ? std::optional<CivilDate>(date) : std::nullopt;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    // February is settled first, so the table's 28 is used only in common years: 2000 gives 29,
    // 1900 gives 28.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CivilDate> CivilDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    return Checked(Digits(text.substr(0, 4)), Digits(text.substr(5, 2)), Digits(text.substr(8, 2)));
}

std::optional<CivilDate> CivilDate::ParseCompact(std::string_view text) {
    if (text.size() != 8) {
        return std::nullopt;
    }
    return Checked(Digits(text.substr(0, 4)), Digits(text.substr(4, 2)), Digits(text.substr(6, 2)));
}

// A month outside 1 to 12 needs no test of its own: DaysInMonth returns 0 for it, and no day is
// both at least 1 and at most 0.
bool CivilDate::IsValid() const {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

// Day counts by 400-year eras, which repeat exactly in the Gregorian calendar.
std::int64_t CivilDate::ToDays() const {
    // January and February count as the end of the previous year, which puts the leap day last.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthIndex = month > 2 ? month - 3 : month + 9;
    // Days before a month counted from March: index 1 (April) gives 155 / 5 = 31, index 2 (May)
    // gives 308 / 5 = 61.
    const std::int64_t dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilDate::FromDays(std::int64_t daysSinceEpoch) {
    const std::int64_t z = daysSinceEpoch + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 0 has dayOfEra 135080, so (135080 - 92 +
    // 3 - 0) / 365 = 369, which leads to 1600 + 369 + 1 = 1970.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const auto month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CivilDate{year, month, day};
}

int CivilDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = ToDays();
    // The second + 7 keeps days before 1970 in range: day -4 gives -1, then 6, which is Sunday.
    const auto fromMonday = static_cast<int>(((days + 3) % 7 + 7) % 7);
    return fromMonday + 1;
}

std::string CivilDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace devservices
