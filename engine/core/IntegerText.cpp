/*
 * Parses decimal text strictly, without exceptions or overflow. ReadInteger strips an allowed
 * sign, gathers the digits and checks the range; ReadDigits cuts out a fixed-width field and
 * passes it on with signs disallowed.
 */
#include "engine/core/IntegerText.h"

namespace eng {

std::optional<std::int64_t> ReadInteger(std::string_view text, std::int64_t least,
                                        std::int64_t most, IntegerSigns signs) {
    bool negative = false;
    if (!text.empty() && text.front() == '-' && signs.minus) {
        negative = true;
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '+' && signs.plus) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The magnitude is gathered unsigned and capped one past the largest allowed, so a long run
    // of digits stops being counted instead of wrapping.
    const std::uint64_t limit = negative
                                    ? (least < 0 ? static_cast<std::uint64_t>(-(least + 1)) + 1 : 0)
                                    : (most < 0 ? 0 : static_cast<std::uint64_t>(most));
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // With a limit of 127, "128" reaches 12, and then 8 exceeds the 7 still free, so the
        // magnitude sticks at 128. The loop goes on so that later characters are still checked.
        if (magnitude > limit / 10 || digit > limit - magnitude * 10) {
            magnitude = limit + 1;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude > limit) {
        return std::nullopt;
    }
    // Subtracting 1 before the cast and again after negating reaches the lowest 64-bit value,
    // whose magnitude does not fit the signed type.
    const std::int64_t value =
        negative ? (magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1)
                 : static_cast<std::int64_t>(magnitude);
    // Still needed when zero lies outside the range: with 5 to 10 allowed, "3" passes the limit.
    if (value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    // Nine digits always fit a 32-bit int. Testing pos first keeps the unsigned subtraction from
    // wrapping.
    if (count == 0 || count > 9 || pos > text.size() || text.size() - pos < count) {
        return std::nullopt;
    }
    const auto value = ReadInteger(text.substr(pos, count), 0, 999'999'999, {.minus = false});
    if (!value) {
        return std::nullopt;
    }
    pos += count;
    return static_cast<int>(*value);
}

}  // namespace eng
