/*
 * Percent-encodes text byte by byte, so a multi-byte UTF-8 character becomes several escapes. The
 * two encoders differ in the characters they keep and in the space, which is %20 in one and + in
 * the other; form bodies are built with the %20 one.
 */
#include "engine/net/UrlEncoding.h"

namespace eng {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsFormSafe(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')';
}

// The high four bits give the first digit: byte 0xC3 becomes %C3.
void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
}

}  // namespace

std::string UrlEncode(std::string_view utf8) {
    std::string encoded;
    // Room for the worst case, where each byte turns into three characters.
    encoded.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsUnreserved(byte)) {
            encoded.push_back(ch);
        } else {
            AppendEscaped(encoded, byte);
        }
    }
    return encoded;
}

std::string FormUrlEncode(std::string_view utf8) {
    std::string encoded;
    encoded.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsFormSafe(byte)) {
            encoded.push_back(ch);
        } else if (byte == ' ') {
            encoded.push_back('+');
        } else {
            AppendEscaped(encoded, byte);
        }
    }
    return encoded;
}

std::string FormEncode(const FormFields& fields) {
    std::string form;
    for (const auto& [key, value] : fields) {
        // Empty only before the first pair, as even an empty key and value add "=".
        if (!form.empty()) {
            form.push_back('&');
        }
        form += UrlEncode(key);
        form.push_back('=');
        form += UrlEncode(value);
    }
    return form;
}

}  // namespace eng
