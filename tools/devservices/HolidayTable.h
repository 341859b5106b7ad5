#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "tools/devservices/CivilDate.h"

namespace devservices {

struct Holiday {
    CivilDate date;
    std::string name;
    int wage = 1;  // pay multiple for work on that day
};

// The public holidays the holiday service knows, read from a JSON file:
// {"holidays": [{"date": "YYYY-MM-DD", "name": "...", "wage": 3}, ...]}.
class HolidayTable {
  public:
    // Throws std::runtime_error naming the file and the entry at fault.
    static HolidayTable Load(const std::filesystem::path& file);
    static HolidayTable Parse(std::string_view json, const std::string& origin);

    const Holiday* Find(CivilDate date) const;
    std::size_t Size() const { return holidays_.size(); }

  private:
    std::map<CivilDate, Holiday> holidays_;
};

}  // namespace devservices
