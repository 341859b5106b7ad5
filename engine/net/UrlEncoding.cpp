#include "engine/net/UrlEncoding.h"

namespace eng {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEncode(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsUnreserved(byte)) {
            encoded.push_back(ch);
            continue;
        }
        encoded.push_back('%');
        encoded.push_back(kHex[byte >> 4]);
        encoded.push_back(kHex[byte & 0x0F]);
    }
    return encoded;
}

std::string FormEncode(const FormFields& fields) {
    std::string form;
    for (const auto& [key, value] : fields) {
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
