/*
 * Accepts one integer in the several JSON forms services use for it, and answers with nothing
 * instead of throwing, so that each caller can word its own error.
 */
#include "game/compliance/JsonInteger.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/IntegerText.h"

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
        // 20.0 gives 20 and 1.5 gives nothing. NaN fails the first test, since it never equals
        // itself, and infinity fails the second.
        if (std::trunc(number) == number && std::abs(number) <= INT32_MAX) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    return eng::ReadInteger<std::int32_t>(text, {.minus = true, .plus = true});
}

}  // namespace game
