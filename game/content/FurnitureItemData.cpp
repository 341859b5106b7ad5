/*
 * Turns the JSON members of one layout element into typed fields. The constructor checks the shape
 * first, then reads each member, with NumberMember handling the four numeric ones. Missing members
 * keep neutral values, while malformed numbers raise an error that names the element.
 */
#include "game/content/FurnitureItemData.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/EngineError.h"

namespace game {
namespace {

// The value's text read as a 32-bit float, whatever the device's culture.
float NumberMember(const eng::Json& members, const char* key, const std::string& element) {
    // An absent member counts as 0, but a present null is dumped as "null" and refused.
    const auto it = members.find(key);
    if (it == members.end()) {
        return 0;
    }
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string{} : text.substr(first, last - first + 1);
    // from_chars takes no leading plus, so one is removed first: " +12.5 " is trimmed to "+12.5"
    // and read as 12.5, while "+-3" is refused below.
    const bool plus = !text.empty() && text[0] == '+';
    if (plus) {
        text.erase(0, 1);
    }
    float value = 0;
    // from_chars stops at the first character it cannot use, so "12px" would yield 12; comparing
    // the end pointer refuses it.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan" and "inf" read as floats but place nothing anywhere; one sign only.
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size() ||
        !std::isfinite(value) || (plus && text[0] == '-')) {
        throw eng::EngineError("layout element \"" + element + "\": \"" + key +
                               "\" is not a number: " + it->dump());
    }
    return value;
}

}  // namespace

FurnitureItemData::FurnitureItemData(const eng::Json& members, const std::string& name)
    : skinName(name) {
    if (!members.is_object()) {
        throw eng::EngineError("layout element \"" + name + "\" is not a JSON object");
    }
    if (const auto it = members.find("Parent"); it != members.end()) {
        // A value that is not a string is kept as its JSON text, so 7 becomes "7".
        // LevelLayout::Parse treats an empty Parent as top-level.
        Parent = it->is_string() ? it->get<std::string>() : it->dump();
    }
    pos_x = NumberMember(members, "x", name);
    pos_y = NumberMember(members, "y", name);
    width = NumberMember(members, "width", name);
    height = NumberMember(members, "height", name);
    if (const auto it = members.find("CanClick"); it != members.end()) {
        if (!it->is_boolean()) {
            throw eng::EngineError("layout element \"" + name +
                                   "\": \"CanClick\" must be true or false, not " + it->dump());
        }
        CanClick = it->get<bool>();
        IsDefault = true;
    }
}

}  // namespace game
