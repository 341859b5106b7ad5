// Included first in every file of the browser build: the standard library there lacks the
// floating-point forms of to_chars and from_chars, which the game uses for numbers in its data.
#pragma once

#ifdef __cplusplus
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

// The shortest text that reads back as the same value of the same type, as the standard one
// writes it.
template <class Float>
inline to_chars_result sf_to_chars_float(char* first, char* last, Float value) {
    char buffer[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length =
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (!std::isfinite(value) || static_cast<Float>(std::strtod(buffer, nullptr)) == value) {
            break;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, errc::value_too_large};
    }
    for (int i = 0; i < length; ++i) {
        first[i] = buffer[i];
    }
    return {first + length, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return sf_to_chars_float(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return sf_to_chars_float(first, last, value);
}

// Plain decimal text only: no leading space or plus sign, no hexadecimal, as the standard one.
template <class Float>
inline from_chars_result sf_from_chars_float(const char* first, const char* last, Float& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) {
        return {first, errc::invalid_argument};
    }
    const string text(first, last);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // Read as the standard reads it: the zero, and the x ends the number.
        value = text[0] == '-' ? -Float{0} : Float{0};
        return {first + (digits - text.c_str()) + 1, errc{}};
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const auto used = end - text.c_str();
    const Float narrowed = static_cast<Float>(parsed);
    // Too large for the type: reported, and the value left as it was.
    if ((errno == ERANGE && std::isinf(parsed)) || (std::isinf(narrowed) && !std::isinf(parsed))) {
        return {first + used, errc::result_out_of_range};
    }
    value = narrowed;
    return {first + used, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return sf_from_chars_float(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return sf_from_chars_float(first, last, value);
}

}  // namespace std
#endif
