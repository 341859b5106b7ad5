#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes the UTF-8 bytes of a text: letters, digits and "-._~" stay, every other byte
// becomes %XX with upper-case hexadecimal digits.
std::string UrlEncode(std::string_view utf8);

// The form convention of web servers' HTML forms: letters, digits and "-_.!*()" stay, a space
// becomes "+", every other UTF-8 byte becomes %XX with upper-case hexadecimal digits.
std::string FormUrlEncode(std::string_view utf8);

// "key=value&key=value" with keys and values URL-encoded, for
// application/x-www-form-urlencoded bodies and query strings.
std::string FormEncode(const FormFields& fields);

}  // namespace eng
