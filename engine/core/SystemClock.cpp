/*
 * Reads the platform's wall clock and turns UTC moments into local time through the C library's
 * time zone rules.
 */
#include <chrono>
#include <ctime>

#include "engine/core/Clock.h"

namespace eng {

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
    return DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, local.tm_sec,
                                static_cast<int>(ms.count()));
}

DateTime SystemClock::ToLocal(const DateTime& utc) const {
    // Seconds from 1970-01-01 (the C library's epoch) to the moment.
    const auto epoch = DateTime::FromFields(1970, 1, 1);
    const auto seconds = static_cast<std::time_t>(utc.SecondsSince(epoch));
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at the given moment, not now, so daylight saving follows the
    // date passed in.
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

int SystemClock::CurrentUtcOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace eng
