/*
 * Stores a moment as one count of milliseconds from 0001-01-01 00:00 and derives calendar fields
 * on demand. FromFields packs fields through DaysFromCivil; the getters split off the day with
 * FloorDiv and unpack dates through CivilFromDays. The two conversions must stay exact inverses.
 * ParseIso checks ranges before it calls FromFields, which checks nothing itself.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/core/IntegerText.h"

namespace eng {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days from 0001-01-01 to y-m-d (civil calendar), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end. For 0001-01-01, y becomes 0, doy and doe are 306, and the
    // result is 306 - 719468 + 719162 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t fromEpoch1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return fromEpoch1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

struct Civil {
    int y, m, d;
};

Civil CivilFromDays(std::int64_t days0001) {
    // Shifts to a count from 0000-03-01, the start of a 400-year era of 146097 days. Day 0 gives z
    // = 306, then mp = 10, so month 1, day 1, and the year goes from 0 to 1.
    const std::int64_t z = days0001 - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + static_cast<int>(era) * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {y + (m <= 2), m, d};
}

// Rounds down where plain division rounds towards zero. One millisecond before 0001-01-01 thus
// falls on day -1 at 23:59:59.999, and the time of day never turns negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool ReadInt(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
    const auto value = ReadDigits(text, pos, digits);
    if (!value) {
        return false;
    }
    out = *value;
    return true;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month must be 1 to 12, as it indexes the table.
    return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

// Values out of range are not rejected: hour 24 simply lands on midnight of the next day.
DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second,
                              int millisecond) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL +
                    millisecond);
}

int DateTime::Year() const {
    return CivilFromDays(FloorDiv(ms_, kMsPerDay)).y;
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(ms_, kMsPerDay)).m;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(ms_, kMsPerDay)).d;
}
int DateTime::Hour() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 3'600'000);
}
int DateTime::Minute() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 60'000 % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) % 1000);
}
// Sunday is 0. The added 7 keeps the remainder positive for days before year 1, so day -1 gives 0.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((FloorDiv(ms_, kMsPerDay) % 7 + 7 + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest millisecond, so steps under half a millisecond change nothing.
    return DateTime(ms_ + static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    std::size_t pos = 0;
    // Advances only on a match, so a failed try leaves the position for the next alternative or
    // optional part.
    auto expect = [&](char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    if (!ReadInt(text, pos, 4, y) || !expect('-') || !ReadInt(text, pos, 2, mo) || !expect('-') ||
        !ReadInt(text, pos, 2, d)) {
        return std::nullopt;
    }
    if (pos < text.size()) {
        if (!(expect('T') || expect(' ')) || !ReadInt(text, pos, 2, h) || !expect(':') ||
            !ReadInt(text, pos, 2, mi)) {
            return std::nullopt;
        }
        if (expect(':') && !ReadInt(text, pos, 2, s)) {
            return std::nullopt;
        }
        // A fraction needs exactly three digits; ".5" fails.
        if (expect('.') && !ReadInt(text, pos, 3, ms)) {
            return std::nullopt;
        }
    }
    // Trailing text such as a "Z" is refused. The month test must come before DaysInMonth, because
    // the short circuit keeps its table index in range.
    if (pos != text.size() || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 ||
        mi > 59 || s > 59) {
        return std::nullopt;
    }
    return FromFields(y, mo, d, h, mi, s, ms);
}

// Milliseconds are dropped, so reading the text back gives the start of that second.
std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buf;
}

}  // namespace eng
