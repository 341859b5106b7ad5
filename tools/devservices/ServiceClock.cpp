#include "tools/devservices/ServiceClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace devservices {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

std::optional<int> TwoDigits(std::string_view text, std::size_t at) {
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' ||
        text[at + 1] > '9') {
        return std::nullopt;
    }
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

std::optional<int> ParseZone(std::string_view zone) {
    if (zone.empty() || zone == "Z" || zone == "z") {
        return 0;
    }
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') {
        return std::nullopt;
    }
    const auto hours = TwoDigits(zone, 1);
    const auto minutes = TwoDigits(zone, 4);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    const int offset = *hours * 3600 + *minutes * 60;
    return zone[0] == '-' ? -offset : offset;
}

int MachineUtcOffset(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

CivilDate ServiceTime::LocalDate() const {
    return CivilDate::FromDays(FloorDiv(unixSeconds + utcOffsetSeconds, kSecondsPerDay));
}

ServiceTime ServiceClock::Now() const {
    {
        const std::lock_guard lock(mutex_);
        if (fixed_) {
            return *fixed_;
        }
    }
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return ServiceTime{now, MachineUtcOffset(now)};
}

void ServiceClock::Fix(ServiceTime time) {
    const std::lock_guard lock(mutex_);
    fixed_ = time;
}

void ServiceClock::Release() {
    const std::lock_guard lock(mutex_);
    fixed_.reset();
}

std::optional<ServiceTime> ServiceClock::ParseIso8601(std::string_view text) {
    if (text.size() < 19 || (text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto date = CivilDate::Parse(text.substr(0, 10));
    const auto hour = TwoDigits(text, 11);
    const auto minute = TwoDigits(text, 14);
    const auto second = TwoDigits(text, 17);
    if (!date || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(19);
    if (!rest.empty() && rest.front() == '.') {
        const auto found = rest.find_first_not_of("0123456789", 1);
        const std::size_t fractionEnd = found == std::string_view::npos ? rest.size() : found;
        if (fractionEnd == 1) {
            return std::nullopt;
        }
        rest = rest.substr(fractionEnd);
    }
    const auto offset = ParseZone(rest);
    if (!offset) {
        return std::nullopt;
    }
    const std::int64_t localSeconds =
        date->ToDays() * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
    return ServiceTime{localSeconds - *offset, *offset};
}

std::string ServiceClock::HttpDate(std::int64_t unixSeconds) {
    static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::int64_t days = FloorDiv(unixSeconds, kSecondsPerDay);
    const auto secondOfDay = static_cast<int>(unixSeconds - days * kSecondsPerDay);
    const CivilDate date = CivilDate::FromDays(days);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  kDays[date.Weekday() - 1], date.day, kMonths[date.month - 1], date.year,
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

std::string ServiceClock::Iso8601(const ServiceTime& time) {
    const std::int64_t local = time.unixSeconds + time.utcOffsetSeconds;
    const std::int64_t days = FloorDiv(local, kSecondsPerDay);
    const auto secondOfDay = static_cast<int>(local - days * kSecondsPerDay);
    const int offsetMinutes =
        (time.utcOffsetSeconds < 0 ? -time.utcOffsetSeconds : time.utcOffsetSeconds) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d%c%02d:%02d",
                  CivilDate::FromDays(days).ToString().c_str(), secondOfDay / 3600,
                  secondOfDay / 60 % 60, secondOfDay % 60, time.utcOffsetSeconds < 0 ? '-' : '+',
                  offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

}  // namespace devservices
