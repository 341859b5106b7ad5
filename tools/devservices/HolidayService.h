#pragma once

#include <httplib.h>

#include "tools/devservices/HolidayTable.h"
#include "tools/devservices/ServiceClock.h"

namespace devservices {

// The public holiday service: GET /api/holiday/info for today (the service clock's date),
// /api/holiday/info?date=YYYY-MM-DD or /api/holiday/info/YYYY-MM-DD for another day. The answer
// has "type" with "week" (1 Monday ... 7 Sunday) and "holiday", null or an object.
class HolidayService {
  public:
    static constexpr const char* kPath = "/api/holiday/info";

    HolidayService(HolidayTable table, const ServiceClock& clock);

    void Answer(const httplib::Request& request, httplib::Response& response) const;
    void AnswerMalformed(const httplib::Request& request, httplib::Response& response) const;

  private:
    HolidayTable table_;
    const ServiceClock& clock_;
};

}  // namespace devservices
