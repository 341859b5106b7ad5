#include "game/compliance/JsonInteger.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace game {

std::optional<int> JsonInteger::Read(const eng::Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number < INT32_MIN || number > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) == number && std::abs(number) <= INT32_MAX) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    int parsed = 0;
    const auto result = std::from_chars(begin, end, parsed);
    if (begin == end || result.ec != std::errc{} || result.ptr != end) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace game
