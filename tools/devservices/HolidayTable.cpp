#include "tools/devservices/HolidayTable.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace devservices {

HolidayTable HolidayTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the holiday table " + file.string());
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, file.string());
}

HolidayTable HolidayTable::Parse(std::string_view json, const std::string& origin) {
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::runtime_error(origin + ": not a JSON object");
    }
    const auto list = document.find("holidays");
    if (list == document.end() || !list->is_array()) {
        throw std::runtime_error(origin + ": \"holidays\" must be an array");
    }
    HolidayTable table;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        const std::string where = origin + ": holidays[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("date") || !entry["date"].is_string() ||
            !entry.contains("name") || !entry["name"].is_string()) {
            throw std::runtime_error(where + " needs a \"date\" and a \"name\" text");
        }
        const auto date = CivilDate::Parse(entry["date"].get<std::string>());
        if (!date) {
            throw std::runtime_error(where + ": \"date\" is not a YYYY-MM-DD date");
        }
        Holiday holiday{*date, entry["name"].get<std::string>(), 1};
        if (entry.contains("wage")) {
            if (!entry["wage"].is_number_integer()) {
                throw std::runtime_error(where + ": \"wage\" must be an integer");
            }
            holiday.wage = entry["wage"].get<int>();
        }
        if (!table.holidays_.emplace(*date, std::move(holiday)).second) {
            throw std::runtime_error(where + ": " + date->ToString() + " is listed twice");
        }
    }
    return table;
}

const Holiday* HolidayTable::Find(CivilDate date) const {
    const auto found = holidays_.find(date);
    return found == holidays_.end() ? nullptr : &found->second;
}

}  // namespace devservices
