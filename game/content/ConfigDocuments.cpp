#include "game/content/ConfigDocuments.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/EngineError.h"
#include "engine/core/IntegerText.h"
#include "engine/data/Resources.h"

namespace game {
namespace {

eng::Json ParseObject(const std::string& content, const std::string& source, const char* what) {
    eng::Json document;
    try {
        document = eng::ParseJson(content, source);
    } catch (const eng::Json::exception& e) {
        // Syntax errors come back named already; this is the rest (a number out of range).
        throw eng::EngineError(source + ": not valid JSON (" + e.what() + ")");
    }
    if (!document.is_object()) {
        throw eng::EngineError(source + ": the " + std::string(what) + " must be a JSON object");
    }
    return document;
}

// A value as text, the way the platform writes it: texts as they are, numbers in their shortest
// form (80.0 is "80", 80.5 is "80.5").
std::string TextForm(const eng::Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_float()) {
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
        return std::string(buffer, written.ptr);
    }
    return value.dump();
}

// An optional sign and decimal digits, within the 32-bit range.
bool ParseInt32(const std::string& text, int& out) {
    const auto value = eng::ReadInteger<std::int32_t>(text, {.minus = true, .plus = true});
    if (!value) {
        return false;
    }
    out = *value;
    return true;
}

}  // namespace

int ReadMaxLevelNum(const std::string& content, const std::string& source) {
    const eng::Json document = ParseObject(content, source, "level configuration");
    const auto member = document.find("max_level_num");
    if (member == document.end()) {
        throw eng::EngineError(source + ": no \"max_level_num\"");
    }
    const std::string text = TextForm(*member);
    int value = 0;
    if (!ParseInt32(text, value)) {
        throw eng::EngineError(source + ": \"max_level_num\" is " + text +
                               ", not a 32-bit integer");
    }
    return value;
}

std::map<std::string, eng::Json> ReadMapConfig(const std::string& content,
                                               const std::string& source) {
    const eng::Json document = ParseObject(content, source, "map configuration");
    std::map<std::string, eng::Json> members;
    for (const auto& [name, value] : document.items()) {
        members.insert_or_assign(name, value);
    }
    return members;
}

}  // namespace game
