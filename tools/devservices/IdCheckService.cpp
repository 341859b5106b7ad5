#include "tools/devservices/IdCheckService.h"

#include <nlohmann/json.hpp>

#include "tools/devservices/FormBody.h"
#include "tools/devservices/IdCardNumber.h"

namespace devservices {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr int kBadParameter = 10001;

// Compares without stopping at the first difference, so the time taken tells nothing about the
// expected credential.
bool SameText(const std::string& given, const std::string& expected) {
    unsigned difference = given.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned>(static_cast<unsigned char>(g) ^
                                            static_cast<unsigned char>(expected[i]));
    }
    return difference == 0;
}

void AnswerJson(httplib::Response& response, int status, const nlohmann::ordered_json& body) {
    response.status = status;
    response.set_content(body.dump(), kJsonType);
}

void AnswerBadParameter(httplib::Response& response, const std::string& reason) {
    AnswerJson(response, 400,
               {{"error_code", kBadParameter}, {"reason", reason}, {"result", nullptr}});
}

const char* VerdictName(IdVerdict verdict) {
    switch (verdict) {
        case IdVerdict::Adult:
            return "adult";
        case IdVerdict::Minor:
            return "minor";
        case IdVerdict::Invalid:
            return "invalid";
    }
    return "invalid";
}

}  // namespace

IdCheckService::IdCheckService(std::string appcode, const ServiceClock& clock)
    : expectedAuthorization_("APPCODE " + appcode), clock_(clock) {}

bool IdCheckService::Authorised(const httplib::Request& request) const {
    return SameText(request.get_header_value("Authorization"), expectedAuthorization_);
}

void IdCheckService::Answer(const httplib::Request& request, httplib::Response& response) const {
    if (!Authorised(request)) {
        AnswerJson(response, 401, {{"message", "Unauthorized: wrong or missing AppCode"}});
        return;
    }
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) !=
        0) {
        AnswerBadParameter(response, "参数错误: 需要表单 (application/x-www-form-urlencoded)");
        return;
    }
    const auto form = FormBody::Decode(request.body);
    const auto cardNo = form ? form->Find("cardNo") : std::nullopt;
    const auto realName = form ? form->Find("realName") : std::nullopt;
    if (!cardNo || !realName || realName->empty()) {
        AnswerBadParameter(response, "参数错误: 需要 cardNo 和 realName");
        return;
    }
    const IdCheck check = IdCardNumber::Check(*cardNo, clock_.Now().LocalDate());
    response.set_header(kVerdictHeader, VerdictName(check.verdict));
    if (check.verdict == IdVerdict::Invalid) {
        AnswerJson(response, 200,
                   {{"error_code", 0},
                    {"reason", "身份证号码与姓名不匹配或号码无效"},
                    {"result", {{"isok", false}, {"IdCardInfor", nullptr}}}});
        return;
    }
    AnswerJson(
        response, 200,
        {{"error_code", 0},
         {"reason", "成功"},
         {"result",
          {{"isok", true},
           {"IdCardInfor",
            {{"birthday", check.birthDate->ToString()}, {"sex", check.male ? "男" : "女"}}}}}});
}

void IdCheckService::AnswerMalformed(const httplib::Request&, httplib::Response& response) const {
    response.set_content("error_code=0; birthday=unknown", kJsonType);
}

}  // namespace devservices
