/*
 * Reads one level number or a range of two, and answers malformed text with an exception that
 * quotes the whole input.
 */
#include "tools/levelgen/src/LevelRange.h"

#include <charconv>
#include <stdexcept>

namespace levelgen {
namespace {

int WholeNumber(const std::string& text, const std::string& all) {
    int value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so the end check refuses "3x"; empty
    // text gives an error.
    if (error != std::errc() || rest != text.data() + text.size() || value < 1) {
        throw std::invalid_argument("level range '" + all + "': '" + text +
                                    "' is not a level number");
    }
    return value;
}

}  // namespace

LevelRange LevelRange::Parse(const std::string& text) {
    // Splits at the first dash: "1-3-5" leaves "3-5", which is refused.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const int level = WholeNumber(text, text);
        return {level, level};
    }
    const LevelRange range{WholeNumber(text.substr(0, dash), text),
                           WholeNumber(text.substr(dash + 1), text)};
    if (range.last < range.first) {
        throw std::invalid_argument("level range '" + text + "' runs backwards");
    }
    return range;
}

}  // namespace levelgen
