#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A local calendar date and time with millisecond resolution, as the device clock shows it
// (no time zone attached).
class DateTime {
  public:
    DateTime() = default;
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0, int millisecond = 0);
    // Milliseconds since 0001-01-01 00:00:00 (proleptic Gregorian).
    static DateTime FromTicks(std::int64_t milliseconds) { return DateTime(milliseconds); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const;  // midnight of the same day

    std::int64_t Ticks() const { return ms_; }
    DateTime AddSeconds(double seconds) const;
    // Seconds from other to this (negative when this is earlier).
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(ms_ - other.ms_) / 1000.0;
    }

    // "2026-12-23T15:04:05" (optionally with ".mmm"); the form of --clock.
    static std::optional<DateTime> ParseIso(std::string_view text);
    std::string ToIso() const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

  private:
    explicit DateTime(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

}  // namespace eng
