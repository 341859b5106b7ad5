#pragma once

#include <httplib.h>

#include <string>

#include "tools/devservices/ServiceClock.h"

namespace devservices {

// The identity check: POST of a form with "cardNo" and "realName", authorised by
// "Authorization: APPCODE <appcode>". The verdict comes from the ID number alone; the answer
// carries "error_code" and, for a valid number, "result"."IdCardInfor"."birthday".
class IdCheckService {
  public:
    static constexpr const char* kPath = "/idcheck/Post";
    static constexpr const char* kVerdictHeader = "X-Devservices-Verdict";

    IdCheckService(std::string appcode, const ServiceClock& clock);

    void Answer(const httplib::Request& request, httplib::Response& response) const;
    void AnswerMalformed(const httplib::Request& request, httplib::Response& response) const;

  private:
    bool Authorised(const httplib::Request& request) const;

    std::string expectedAuthorization_;
    const ServiceClock& clock_;
};

}  // namespace devservices
