#include "game/compliance/CertifictionPanel.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/EngineError.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/net/Send.h"
#include "engine/net/UrlEncoding.h"
#include "engine/platform/Device.h"
#include "engine/ui/Utf8.h"
#include "game/compliance/AddictionData.h"
#include "game/compliance/IdCheckAnswer.h"

namespace game {
namespace {

constexpr std::int32_t kLastFirstTipCount = 1;
constexpr std::int32_t kMostFailuresPerDay = 2;  // a count above this refuses the form

[[noreturn]] void Discard(const std::string& why) {
    throw eng::EngineError("identity check answer discarded: " + why);
}

}  // namespace

void CertifictionPanel::Awake() {
    // Marked at once rather than at the start step: a scene load in the frame that created the
    // panel must not take it away.
    world().DontDestroyOnLoad(gameObject());
}

void CertifictionPanel::Start() {
    world().DontDestroyOnLoad(gameObject());
    const auto self = SelfRef<CertifictionPanel>();
    if (SubmitBtn) {
        SubmitBtn->onClick.AddListener([self] { self->submit(); });
    }
}

void CertifictionPanel::Init(bool _isHoliday, bool _isAllowedTimePeriod) {
    isHoliday = _isHoliday;
    isAllowedTimePeriod = _isAllowedTimePeriod;
    UpdateVerifyTime();
    switch (AddictionData::GetAdult(world().Service<eng::KeyValueStore>())) {
        case AddictionData::kNotCertified:
            Show(NonFinishTip, true);
            break;
        case AddictionData::kAdult:
            gameObject().SetActive(false);
            break;
        case AddictionData::kMinor:
            if (!(isHoliday && isAllowedTimePeriod)) {
                Show(CertifictionWindow, true);
                Show(NonAdultTip, true);
            }
            break;
        default:
            break;
    }
}

void CertifictionPanel::UpdateVerifyTime() {
    auto& store = world().Service<eng::KeyValueStore>();
    const eng::DateTime now = world().clock().Now();
    const eng::DateTime last =
        AddictionData::GetVerifyDate(store, world().Service<eng::Culture>(), now, world().log());
    const double days = now.Date().SecondsSince(last.Date()) / 86400.0;
    if (std::trunc(days) >= 1) {
        AddictionData::SetVerifyTime(store, 0);
    }
}

void CertifictionPanel::submit() {
    world().log().Info("click submit-------------");
    const std::string cardNo = idInput ? idInput->text() : std::string();
    const std::string realName = nameInput ? nameInput->text() : std::string();
    if (eng::Utf8Length(cardNo) != kIdLength) {
        Show(IDNotCorrectWindow, true);
        world().log().Info("请输入正确的身份证号");
        return;
    }
    if (realName.empty()) {
        Show(NameNotCorrectWindow, true);
        world().log().Info("请输入真确名字长度");
        return;
    }
    if (AddictionData::GetVerifyTime(world().Service<eng::KeyValueStore>()) > kMostFailuresPerDay) {
        Show(SecondTip, true);
        return;
    }
    if (checkInFlight_) {
        return;  // one check at a time: its answer decides what the form shows next
    }
    StartCoroutine(VerifyCore(cardNo, realName), "VerifyCore");
}

std::string CertifictionPanel::RequestBody(std::string_view cardNo, std::string_view realName) {
    return "cardNo=" + eng::FormUrlEncode(cardNo) + "&realName=" + eng::FormUrlEncode(realName);
}

eng::Task<> CertifictionPanel::VerifyCore(std::string cardNo, std::string realName) {
    const auto& settings = world().Service<eng::Settings>();
    const std::string host = settings.Get("idcheck_host");
    if (!host.starts_with("https://")) {
        // The AppCode and the player's identity never travel unencrypted.
        world().log().Error("identity check: the setting idcheck_host is not an https address");
        co_return;
    }
    eng::HttpRequest request = eng::HttpRequest::Post(host + kPath, RequestBody(cardNo, realName));
    request.headers.Add("Authorization", "APPCODE " + settings.Get("appcode"));
    request.headers.Add("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");

    auto answer = eng::Send(world().Service<eng::WebRequests>(), std::move(request));
    SetChecking(true);
    const eng::HttpResponse response = co_await answer;
    SetChecking(false);
    if (response.outcome == eng::HttpOutcome::ConnectionError ||
        response.outcome == eng::HttpOutcome::BodyTooLarge) {
        world().log().Info("identity check: no answer (" + response.error + ")");
        co_return;
    }
    world().log().Info("identity check answered with status " + std::to_string(response.status));
    ParseResult(response.body);
}

void CertifictionPanel::ParseResult(const std::string& _result) {
    const IdCheckAnswer answer = IdCheckAnswer::Parse(_result);
    SetAddictionData(answer.code, answer.birthday);
}

void CertifictionPanel::SetAddictionData(int _code, const std::string& _birthday) {
    auto& store = world().Service<eng::KeyValueStore>();
    const bool adult = CheckAdult(_birthday);
    if (_code == 0 && adult) {
        world().log().Info("身份无误 & 已成年  --> 进入游戏 --->");
        AddictionData::SetAdult(store, AddictionData::kAdult);
        gameObject().SetActive(false);
    } else if (_code == 0) {
        world().log().Info("未成年 || 身份信息有误");
        const std::int32_t failures = AddictionData::GetVerifyTime(store);
        Show(failures <= kLastFirstTipCount ? firstTip : SecondTip, true);
        AddictionData::SetVerifyTime(store, failures + 1);
        if (!_birthday.empty() && AddictionData::GetAdult(store) == AddictionData::kNotCertified) {
            // A confirmed identity under 18: from now on the minors' play-time rule applies.
            AddictionData::SetAdult(store, AddictionData::kMinor);
        }
    }
    AddictionData::SaveVerifyDate(store, world().Service<eng::Culture>(), world().clock().Now());
}

bool CertifictionPanel::CheckAdult(const std::string& _birthday) const {
    if (_birthday.empty()) {
        return false;
    }
    const auto birth = world().Service<eng::Culture>().ParseGeneral(_birthday);
    if (!birth) {
        Discard("the birthday is not a date");
    }
    const eng::DateTime today = world().clock().Now();
    const int years = today.Year() - birth->Year();
    if (years != 18) {
        return years > 18;
    }
    const int months = today.Month() - birth->Month();
    if (months != 0) {
        return months > 0;
    }
    return today.Day() >= birth->Day();
}

void CertifictionPanel::FirstConfirm() {
    Show(firstTip, false);
}

void CertifictionPanel::SecondConfirm() {
    Show(SecondTip, false);
}

void CertifictionPanel::NonFinishTipConfirm() {
    Show(NonFinishTip, false);
    Show(CertifictionWindow, true);
}

void CertifictionPanel::ChildQuit() {
    world().Service<eng::Device>().Quit();
    world().RequestQuit();
}

void CertifictionPanel::OnClickDetailInfo() {
    const std::string host = world().Service<eng::Settings>().Get("policy_host");
    world().Service<eng::Device>().OpenUrl(host + kPolicyPath);
}

void CertifictionPanel::HideComplete() {
    gameObject().SetActive(false);
    world().Destroy(gameObjectRef());
}

void CertifictionPanel::HideIDWindow() {
    Show(IDNotCorrectWindow, false);
}

void CertifictionPanel::HideNameWindow() {
    Show(NameNotCorrectWindow, false);
}

void CertifictionPanel::Hide() {
    gameObject().SetActive(false);
    Show(NonFinishTip, true);
}

void CertifictionPanel::Show(const eng::Ref<eng::GameObject>& part, bool visible) {
    if (part) {
        part->SetActive(visible);
    }
}

void CertifictionPanel::SetChecking(bool checking) {
    checkInFlight_ = checking;
    if (SubmitBtn) {
        SubmitBtn->SetInteractable(!checking);
    }
}

}  // namespace game
