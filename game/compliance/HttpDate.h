#pragma once

#include <string_view>

#include "engine/core/DateTime.h"

namespace game {

// Reads the date of an HTTP answer by one exact pattern, culture-independent: an abbreviated
// English day and month name, "ddd, dd MMM yyyy HH:mm:ss", then either the word GMT or a numeric
// offset from UTC ("+08:00", "+0800"). The day name must fit the date.
class HttpDate {
  public:
    enum class Zone { Gmt, NumericOffset };

    // The moment in universal time. Throws std::invalid_argument saying what did not fit.
    static eng::DateTime ReadUtc(std::string_view text, Zone zone);
};

}  // namespace game
