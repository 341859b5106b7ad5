#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace eng {

// The current culture's default date-time text form, written and read back the same way.
// Patterns use yyyy, M, MM, d, dd, H, HH, h, hh, mm, ss and tt (AM/PM).
class Culture {
  public:
    // "zh-CN" (yyyy/M/d H:mm:ss, the default), "en-US" (M/d/yyyy h:mm:ss tt), "" or "invariant"
    // (MM/dd/yyyy HH:mm:ss). An unknown name falls back to zh-CN.
    static Culture Named(std::string_view name);

    const std::string& Name() const { return name_; }
    const std::string& DateTimePattern() const { return pattern_; }

    std::string Format(const DateTime& value) const;
    std::optional<DateTime> Parse(std::string_view text) const;
    // The lenient reading of outside texts: the full form, the form's date part alone (midnight),
    // or ISO 8601 ("2008-10-02", "2008-10-02T20:15:00", "2008-10-02 20:15:00").
    std::optional<DateTime> ParseGeneral(std::string_view text) const;

  private:
    Culture(std::string name, std::string pattern)
        : name_(std::move(name)), pattern_(std::move(pattern)) {}
    std::string name_;
    std::string pattern_;
};

}  // namespace eng
