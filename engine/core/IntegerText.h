#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace eng {

// What may stand before the digits of an integer text.
struct IntegerSigns {
    bool minus = true;
    bool plus = false;
};

// Reads the whole text as a decimal integer between least and most: at most one sign (as
// allowed), then one or more ASCII digits, nothing else, no spaces. Anything else, or a value
// outside the range, is nullopt; no overflow is ever reached on the way.
std::optional<std::int64_t> ReadInteger(std::string_view text, std::int64_t least,
                                        std::int64_t most, IntegerSigns signs = {});

// The same, with the range of the integer type.
template <std::integral T>
std::optional<T> ReadInteger(std::string_view text, IntegerSigns signs = {}) {
    static_assert(sizeof(T) <= sizeof(std::int64_t));
    constexpr auto least = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    constexpr auto most = std::numeric_limits<T>::max() > std::numeric_limits<std::int64_t>::max()
                              ? std::numeric_limits<std::int64_t>::max()
                              : static_cast<std::int64_t>(std::numeric_limits<T>::max());
    const auto value = ReadInteger(text, least, most, signs);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<T>(*value);
}

// A fixed-width field of exactly `count` digits at pos (no sign), for dates and times; pos moves
// past it only when it reads.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count);

}  // namespace eng
