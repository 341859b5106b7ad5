// The DATE header of the time site, read by both exact patterns and by the cultures' general
// rules (the form used when the header names no zone). A header read as GMT must be the text
// the date writes back, apart from the letter case of the names: the reader takes nothing more
// and nothing less than the pattern.
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"
#include "game/compliance/HttpDate.h"

namespace {

std::string HttpForm(const eng::DateTime& utc) {
    static constexpr std::array<const char*, 7> kDays = {"sun", "mon", "tue", "wed",
                                                         "thu", "fri", "sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d gmt", kDays[utc.DayOfWeek()],
                  utc.Day(), kMonths[utc.Month() - 1], utc.Year(), utc.Hour(), utc.Minute(),
                  utc.Second());
    return text;
}

std::string LowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const eng::DateTime utc = game::HttpDate::ReadUtc(text, game::HttpDate::Zone::Gmt);
        if (HttpForm(utc) != LowerCased(text)) {
            __builtin_trap();
        }
    } catch (const std::invalid_argument&) {
        // Refused, as it should be for nearly every input.
    }
    try {
        game::HttpDate::ReadUtc(text, game::HttpDate::Zone::NumericOffset);
    } catch (const std::invalid_argument&) {
    }
    for (const char* culture : {"zh-CN", "en-US", "invariant"}) {
        static_cast<void>(eng::Culture::Named(culture).ParseGeneral(text));
    }
    return 0;
}
