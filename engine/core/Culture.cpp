/*
 * Writes and reads date-times by walking a pattern such as "yyyy/M/d H:mm:ss" from left to right:
 * a run of one pattern letter is a field, and other characters stand for themselves. Format and
 * Parse share the same letter test, so a new pattern letter needs a case in both switches.
 * ParseGeneral tries Parse first, then looser forms. Parse leaves the calendar checks to
 * DateTime::ParseIso.
 */
#include "engine/core/Culture.h"

#include <cctype>
#include <cstdio>

#include "engine/core/IntegerText.h"

namespace eng {
namespace {

// Length of the run of the same letter at pos.
std::size_t RunLength(std::string_view pattern, std::size_t pos) {
    std::size_t n = 1;
    while (pos + n < pattern.size() && pattern[pos + n] == pattern[pos]) {
        ++n;
    }
    return n;
}

bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' ||
           c == 't';
}

// The width is a minimum: 7 at width 2 gives "07", while 12 at width 1 stays "12".
std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    while (digits.size() < width) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

// Reads 1..maxDigits digits (exactly `exact` when nonzero).
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t exact, std::size_t maxDigits,
                int& out) {
    std::size_t n = 0;
    // Stops at maxDigits even if more digits follow, so "123" with a limit of 2 yields 12 and
    // leaves the "3" for the next pattern step to reject. The cast is needed because isdigit is
    // undefined for negative char values.
    while (pos + n < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + n])) &&
           n < maxDigits) {
        ++n;
    }
    if (exact != 0 && n != exact) {
        return false;
    }
    const auto value = ReadDigits(text, pos, n);
    if (!value) {
        return false;
    }
    out = *value;
    return true;
}

}  // namespace

Culture Culture::Named(std::string_view name) {
    if (name == "en-US") {
        return Culture("en-US", "M/d/yyyy h:mm:ss tt");
    }
    if (name.empty() || name == "invariant") {
        return Culture("invariant", "MM/dd/yyyy HH:mm:ss");
    }
    return Culture("zh-CN", "yyyy/M/d H:mm:ss");
}

std::string Culture::Format(const DateTime& value) const {
    std::string out;
    for (std::size_t pos = 0; pos < pattern_.size();) {
        const char c = pattern_[pos];
        if (!IsPatternLetter(c)) {
            out += c;
            ++pos;
            continue;
        }
        const std::size_t n = RunLength(pattern_, pos);
        switch (c) {
            case 'y':
                out += Padded(value.Year(), n);
                break;
            case 'M':
                out += Padded(value.Month(), n);
                break;
            case 'd':
                out += Padded(value.Day(), n);
                break;
            case 'H':
                out += Padded(value.Hour(), n);
                break;
            case 'h':
                // On the 12-hour clock both midnight and noon show as 12: hours 0 and 12 give 12,
                // hour 13 gives 1.
                out += Padded(value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, n);
                break;
            case 'm':
                out += Padded(value.Minute(), n);
                break;
            case 's':
                out += Padded(value.Second(), n);
                break;
            case 't':
                out += value.Hour() < 12 ? "AM" : "PM";
                break;
        }
        pos += n;
    }
    return out;
}

std::optional<DateTime> Culture::ParseGeneral(std::string_view text) const {
    if (auto full = Parse(text)) {
        return full;
    }
    const auto space = pattern_.find(' ');
    if (space != std::string::npos) {
        // Cutting the pattern at its first space leaves "yyyy/M/d" for zh-CN, and the time fields
        // then keep Parse's zero defaults.
        const Culture datePart(name_, pattern_.substr(0, space));
        if (auto date = datePart.Parse(text)) {
            return date;
        }
    }
    return DateTime::ParseIso(text);
}

std::optional<DateTime> Culture::Parse(std::string_view text) const {
    // Fields that the pattern lacks keep these values, which form a valid date at midnight.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool twelveHour = false;
    bool pm = false;
    std::size_t at = 0;
    for (std::size_t pos = 0; pos < pattern_.size();) {
        const char c = pattern_[pos];
        if (!IsPatternLetter(c)) {
            // Literals must match exactly, so "2008-10-2" fails a pattern with slashes.
            if (at >= text.size() || text[at] != c) {
                return std::nullopt;
            }
            ++at;
            ++pos;
            continue;
        }
        const std::size_t n = RunLength(pattern_, pos);
        bool ok = true;
        switch (c) {
            case 'y':
                ok = ReadNumber(text, at, 4, 4, year);
                break;
            case 'M':
                // A doubled letter demands two digits; a single one takes one or two, so "M" reads
                // both "2" and "10".
                ok = ReadNumber(text, at, n == 2 ? 2 : 0, 2, month);
                break;
            case 'd':
                ok = ReadNumber(text, at, n == 2 ? 2 : 0, 2, day);
                break;
            case 'H':
                ok = ReadNumber(text, at, n == 2 ? 2 : 0, 2, hour);
                break;
            case 'h':
                twelveHour = true;
                ok = ReadNumber(text, at, n == 2 ? 2 : 0, 2, hour);
                break;
            case 'm':
                ok = ReadNumber(text, at, 2, 2, minute);
                break;
            case 's':
                ok = ReadNumber(text, at, 2, 2, second);
                break;
            case 't': {
                const std::string_view rest = text.substr(at);
                ok = rest.starts_with("AM") || rest.starts_with("PM");
                pm = rest.starts_with("PM");
                // Moving past the end of a short text does no harm, since `ok` is then false and
                // the function returns before `at` is used again.
                at += 2;
                break;
            }
        }
        if (!ok) {
            return std::nullopt;
        }
        pos += n;
    }
    // Leftover text is a failure, which is why the date-only pattern does not accept a date
    // followed by a time.
    if (at != text.size()) {
        return std::nullopt;
    }
    if (twelveHour) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        // The remainder turns 12 into 0 before the afternoon shift: 12 AM becomes 0, 12 PM becomes
        // 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Zero padding brings the fields into the fixed layout ParseIso wants. February 30 or hour 24
    // gets this far and comes back empty from there.
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return DateTime::ParseIso(iso);  // validates the calendar fields
}

}  // namespace eng
