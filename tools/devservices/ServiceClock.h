#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devservices/CivilDate.h"

namespace devservices {

// An instant and the UTC offset in which its calendar date is read.
struct ServiceTime {
    std::int64_t unixSeconds = 0;
    int utcOffsetSeconds = 0;

    CivilDate LocalDate() const;
};

// The time the services report: the machine's clock, or a fixed instant that stands still until
// released. Handlers read it from several threads.
class ServiceClock {
  public:
    ServiceTime Now() const;
    void Fix(ServiceTime time);
    void Release();

    // "YYYY-MM-DDTHH:MM:SS" with optional fraction and "Z" or "+HH:MM"/"-HH:MM"; no zone is UTC.
    static std::optional<ServiceTime> ParseIso8601(std::string_view text);
    // The HTTP date form: "Fri, 02 Oct 2026 12:15:00 GMT".
    static std::string HttpDate(std::int64_t unixSeconds);
    static std::string Iso8601(const ServiceTime& time);

  private:
    mutable std::mutex mutex_;
    std::optional<ServiceTime> fixed_;
};

}  // namespace devservices
