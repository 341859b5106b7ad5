#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t codePoint);
std::size_t Utf8Length(std::string_view text);
// The text without its last code point.
std::string DropLastCodePoint(std::string_view text);
// At most `count` code points of the text.
std::string TruncateCodePoints(std::string_view text, std::size_t count);

}  // namespace eng
