#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/net/HttpHeaders.h"

namespace game {

// The time the compliance rules trust: the last Date an outside service sent, carried forward
// by game time since it arrived. The device clock never enters it, so a clock set forward or a
// far-away time zone changes nothing.
class NetworkTime {
  public:
    static constexpr int kChinaOffsetSeconds = 8 * 3600;

    // The moment of a Date header in universal time, in either HTTP form (GMT or a numeric
    // offset); nothing when it is missing or unreadable, with the reason in *why.
    static std::optional<eng::DateTime> ReadDate(const eng::HttpHeaders& headers,
                                                 std::string* why = nullptr);

    void Set(const eng::DateTime& utc, double gameTime);
    bool Known() const { return known_; }
    // Nothing until a service has told the time.
    std::optional<eng::DateTime> UtcNow(double gameTime) const;
    // Beijing time, where the rules are set.
    std::optional<eng::DateTime> ChinaNow(double gameTime) const;

  private:
    eng::DateTime utc_;
    double receivedAt_ = 0;
    bool known_ = false;
};

}  // namespace game
