/*
 * Gathers settings as text in one map, from JSON files and from environment variables, and answers
 * lookups from it. Each load overwrites the keys it finds and leaves the others alone, so the
 * order of the calls decides which source wins.
 */
#include "engine/data/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"
#include "engine/data/Resources.h"

namespace eng {

void Settings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw EngineError("cannot read the settings file " + file.string());
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const Json doc = ParseJson(text, file.string());
    if (!doc.is_object()) {
        throw EngineError(file.string() + ": settings must be one JSON object");
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // dump() gives the JSON spelling, so 8080 is kept as "8080" and true as "true".
            values_[key] = value.dump();
        } else {
            throw EngineError(file.string() + ": setting \"" + key +
                              "\" must be a text or a number");
        }
    }
}

void Settings::LoadEnvironment() {
    static constexpr const char* kKnown[] = {
        "content_host", "idcheck_host", "appcode",     "time_host", "holiday_host", "share_host",
        "store_host",   "store_app_id", "policy_host", "ca_file",   "culture"};
    for (const char* key : kKnown) {
        std::string name = "SNUGGLEFILL_";
        for (const char* c = key; *c != '\0'; ++c) {
            // toupper is undefined for negative values, hence the cast; "ca_file" gives
            // SNUGGLEFILL_CA_FILE.
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        }
        // A variable set to empty text still counts as set and replaces the value from a file.
        if (const char* value = std::getenv(name.c_str())) {
            values_[key] = value;
        }
    }
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace eng
