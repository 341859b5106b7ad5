#include "tools/devservices/HolidayService.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace devservices {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

// Day kinds of the answer's "type"."type".
constexpr int kWorkday = 0;
constexpr int kWeekend = 1;
constexpr int kHoliday = 2;

const char* WeekdayName(int weekday) {
    static constexpr const char* kNames[] = {"周一", "周二", "周三", "周四",
                                             "周五", "周六", "周日"};
    return kNames[weekday - 1];
}

// The date asked for, today when none is given; nullopt when the one given is no date.
std::optional<CivilDate> RequestedDate(const httplib::Request& request, const ServiceClock& clock) {
    const std::string_view path = request.path;
    const std::string_view base = HolidayService::kPath;
    if (path.size() > base.size() + 1 && path[base.size()] == '/') {
        return CivilDate::Parse(path.substr(base.size() + 1));
    }
    if (request.has_param("date")) {
        return CivilDate::Parse(request.get_param_value("date"));
    }
    return clock.Now().LocalDate();
}

}  // namespace

HolidayService::HolidayService(HolidayTable table, const ServiceClock& clock)
    : table_(std::move(table)), clock_(clock) {}

void HolidayService::Answer(const httplib::Request& request, httplib::Response& response) const {
    const auto date = RequestedDate(request, clock_);
    if (!date) {
        response.status = 400;
        response.set_content(
            nlohmann::ordered_json{{"code", -1}, {"msg", "date must read YYYY-MM-DD"}}.dump(),
            kJsonType);
        return;
    }
    const int weekday = date->Weekday();
    const Holiday* holiday = table_.Find(*date);
    nlohmann::ordered_json type = {
        {"type", holiday ? kHoliday : (weekday >= 6 ? kWeekend : kWorkday)},
        {"name", holiday ? holiday->name : std::string(WeekdayName(weekday))},
        {"week", weekday},
    };
    nlohmann::ordered_json holidayMember = nullptr;
    if (holiday) {
        holidayMember = {{"holiday", true},
                         {"name", holiday->name},
                         {"wage", holiday->wage},
                         {"date", holiday->date.ToString()}};
    }
    response.set_content(
        nlohmann::ordered_json{
            {"code", 0}, {"type", std::move(type)}, {"holiday", std::move(holidayMember)}}
            .dump(),
        kJsonType);
}

void HolidayService::AnswerMalformed(const httplib::Request&, httplib::Response& response) const {
    response.set_content("holiday: maybe; week: five", kJsonType);
}

}  // namespace devservices
