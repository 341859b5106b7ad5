/*
 * Converts between level plans, the stage table's JSON and the records read from it. Build writes
 * one record per plan, Parse reads the records back as plain text fields, and SplitAnimals later
 * breaks the animal field into names and counts. Parse does not look inside the animal text, so a
 * malformed entry is only noticed when that field is split.
 */
#include "tools/levelgen/src/StageTable.h"

#include <charconv>
#include <set>
#include <stdexcept>

namespace levelgen {

using Json = nlohmann::ordered_json;

// Records carry no level number, and ShippedLevel::Load finds them by position. The plans
// therefore have to arrive in level order starting at 1, without gaps.
Json StageTable::Build(const std::vector<LevelPlan>& plans) {
    Json list = Json::array();
    for (const LevelPlan& plan : plans) {
        std::string obstacles;
        for (const PlannedObstacle& obstacle : plan.obstacles) {
            obstacles += (obstacles.empty() ? "" : ",") + obstacle.name;
        }
        Json record;
        record["name"] = plan.title;
        // Level 12 gets "Texture/MapLevel/12/Js12", without the extension. ShippedLevel::Load
        // builds this path itself instead of reading it from the record, so a new folder layout
        // has to be changed in both places.
        record["map"] =
            "Texture/MapLevel/" + std::to_string(plan.number) + "/Js" + std::to_string(plan.number);
        record["animal"] = plan.AnimalText();
        record["obstacle"] = obstacles;
        list.push_back(record);
    }
    Json doc;
    doc["list"] = list;
    return doc;
}

// Record numbers in the messages count from 0, so record 4 belongs to level 5.
std::vector<StageRecord> StageTable::Parse(std::string_view text) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("list") || !doc["list"].is_array()) {
        throw std::runtime_error("no \"list\" array");
    }
    std::vector<StageRecord> records;
    for (std::size_t i = 0; i < doc["list"].size(); ++i) {
        const Json& entry = doc["list"][i];
        if (!entry.is_object()) {
            throw std::runtime_error("record " + std::to_string(i) + " is not an object");
        }
        StageRecord record;
        // Each key is paired with a pointer to the field it fills. A missing key leaves the field
        // as it was and unknown keys are ignored, but a value of another type is an error.
        for (const auto& [key, field] :
             {std::pair{"name", &record.name}, std::pair{"map", &record.map},
              std::pair{"animal", &record.animal}, std::pair{"obstacle", &record.obstacle}}) {
            if (!entry.contains(key)) {
                continue;
            }
            if (!entry[key].is_string()) {
                throw std::runtime_error("record " + std::to_string(i) + ": \"" + key +
                                         "\" is not text");
            }
            *field = entry[key].get<std::string>();
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::pair<std::string, int>> StageTable::SplitAnimals(const std::string& text) {
    std::vector<std::pair<std::string, int>> entries;
    std::set<std::string> seen;
    std::size_t start = 0;
    // For "Fox*2,Owl*1" the first pass ends at comma 5 and the second at the text's length, 11,
    // which sets start to 12 and ends the loop. Using <= means that an empty text or a trailing
    // comma still yields an empty entry, which is refused for having no '*'.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, comma - start);
        const std::size_t star = entry.find('*');
        if (star == std::string::npos) {
            throw std::runtime_error("animal entry '" + entry + "' has no '*'");
        }
        const std::string name = entry.substr(0, star);
        const std::string count = entry.substr(star + 1);
        int value = 0;
        const auto [rest, error] =
            std::from_chars(count.data(), count.data() + count.size(), value);
        // from_chars stops at the first character it cannot use, so the end position is checked
        // too: "2x" and "2*3" are refused, as are an empty count and one too large for int.
        if (error != std::errc() || rest != count.data() + count.size()) {
            throw std::runtime_error("animal entry '" + entry + "': '" + count +
                                     "' is not a whole number");
        }
        if (!seen.insert(name).second) {
            throw std::runtime_error("animal '" + name + "' is listed twice");
        }
        entries.push_back({name, value});
        start = comma + 1;
    }
    return entries;
}

}  // namespace levelgen
