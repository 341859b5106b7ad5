#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devservices {

// A calendar date of the proleptic Gregorian calendar.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    // "YYYY-MM-DD"
    static std::optional<CivilDate> Parse(std::string_view text);
    // "YYYYMMDD", as inside an ID number
    static std::optional<CivilDate> ParseCompact(std::string_view text);
    static CivilDate FromDays(std::int64_t daysSinceEpoch);

    bool IsValid() const;
    std::int64_t ToDays() const;   // days since 1970-01-01
    int Weekday() const;           // 1 Monday ... 7 Sunday
    std::string ToString() const;  // "YYYY-MM-DD"

    auto operator<=>(const CivilDate&) const = default;
};

int DaysInMonth(int year, int month);

}  // namespace devservices
