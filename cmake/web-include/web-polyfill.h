// Included first in every file of the browser build: the standard library there lacks the
// floating-point forms of to_chars and from_chars, which the game uses for numbers in its data.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

// The shortest text that reads back as the same value, as the standard one writes it.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char buffer[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value || !std::isfinite(value)) {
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

inline to_chars_result to_chars(char* first, char* last, float value) {
    return to_chars(first, last, static_cast<double>(value));
}

// Plain decimal text only: no leading space or plus sign, no hexadecimal, as the standard one.
template <class Float>
inline from_chars_result sf_from_chars_float(const char* first, const char* last, Float& value) {
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') {
        return {first, errc::invalid_argument};
    }
    const string text(first, last);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return {first + (digits - text.c_str()) + 1, errc{}};
    }
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    value = static_cast<Float>(parsed);
    return {first + (end - text.c_str()), errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return sf_from_chars_float(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return sf_from_chars_float(first, last, value);
}

}  // namespace std
#endif
