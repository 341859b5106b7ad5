/*
 * Runs the identity form and turns the checking service's answer into the saved certification
 * state. submit tests the input and starts Attempt, which obtains network time, clears an earlier
 * day's failures, applies the daily limit and then awaits VerifyCore. The answer passes through
 * ParseResult and SetAddictionData to SaveAnswer, which saves the outcome and picks the tip to
 * show. Days and ages rest on network time, so Today needs networkTime to be known first. When a
 * minor has been verified, confirming the tip hands control to AntiAddictionMgr.
 */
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
#include "game/compliance/AntiAddictionMgr.h"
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
    // Does nothing while the network time is unknown; Attempt calls it again once the time is
    // there.
    UpdateVerifyTime();
    switch (AddictionData::GetAdult(world().Service<eng::KeyValueStore>())) {
        case AddictionData::kNotCertified:
            Show(NonFinishTip, true);
            break;
        case AddictionData::kAdult:
            gameObject().SetActive(false);
            break;
        case AddictionData::kMinor:
            // Both conditions must hold for play, so a holiday outside the allowed hour still
            // brings up the notice.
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
    if (!networkTime.Known()) {
        return;  // the count waits for a day the device cannot move
    }
    auto& store = world().Service<eng::KeyValueStore>();
    const eng::DateTime now = Today();
    const eng::DateTime last =
        AddictionData::GetVerifyDate(store, world().Service<eng::Culture>(), now, world().log());
    // Calendar days count, not elapsed hours: from 23:50 to 00:10 the next day is one day and
    // clears the count, while 00:10 to 23:50 on the same day is 0 and keeps it. A saved date ahead
    // of today gives a negative number and also keeps it.
    const double days = now.Date().SecondsSince(last.Date()) / 86400.0;
    if (std::trunc(days) >= 1) {
        AddictionData::SetVerifyTime(store, 0);
    }
}

void CertifictionPanel::submit() {
    world().log().Info("click submit-------------");
    // A missing input field reads as empty text and goes through the same tests as an empty form.
    const std::string cardNo = idInput ? idInput->text() : std::string();
    const std::string realName = nameInput ? nameInput->text() : std::string();
    // The length is counted in characters, not bytes. Nothing else about the number is tested
    // here; the service judges the rest.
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
    if (checkInFlight_) {
        return;  // one check at a time: its answer decides what the form shows next
    }
    StartCoroutine(Attempt(cardNo, realName), "VerifyCore");
}

// Both texts are taken by value, because the coroutine goes on after submit has returned and its
// local strings are gone.
eng::Task<> CertifictionPanel::Attempt(std::string cardNo, std::string realName) {
    SetChecking(true);
    // The destructor unlocks the form on each way out, an exception included. Without it, an early
    // co_return would leave the button disabled and checkInFlight_ refusing further attempts.
    struct Done {
        CertifictionPanel& panel;
        ~Done() { panel.SetChecking(false); }
    } done{*this};
    SetCheckStatus("");
    if (!networkTime.Known()) {
        co_await FetchNetworkTime();
        if (!networkTime.Known()) {
            SetCheckStatus(kTimeUnavailable);
            co_return;
        }
    }
    // The day's count is judged only once the day is known.
    UpdateVerifyTime();
    // A count of 2 still lets the request go out; at 3 the second tip appears and nothing is sent
    // until a new day clears the count.
    if (AddictionData::GetVerifyTime(world().Service<eng::KeyValueStore>()) > kMostFailuresPerDay) {
        Show(SecondTip, true);
        co_return;
    }
    co_await VerifyCore(std::move(cardNo), std::move(realName));
}

// A failure is logged and leaves networkTime as it was, so the caller has to test Known()
// afterwards.
eng::Task<> CertifictionPanel::FetchNetworkTime() {
    auto request = eng::HttpRequest::Get(world().Service<eng::Settings>().Get("time_host") + "/");
    request.maxBodyBytes = kAnswerBytes;
    const eng::HttpResponse response =
        co_await eng::Send(world().Service<eng::WebRequests>(), std::move(request));
    std::string why = response.error;
    const auto utc =
        response.Succeeded() ? NetworkTime::ReadDate(response.headers, &why) : std::nullopt;
    if (!utc) {
        world().log().Info("identity check: network time unavailable (" + why + ")");
        co_return;
    }
    networkTime.Set(*utc, world().time());
}

std::string CertifictionPanel::RequestBody(std::string_view cardNo, std::string_view realName) {
    // Encoding each value keeps its characters from being taken for separators: the name "A&B"
    // travels as realName=A%26B and stays one field.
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
    // The name and ID number go to this host only, and only its own verdict counts.
    request.followRedirects = false;
    request.maxBodyBytes = kAnswerBytes;

    // Under Attempt the flag is already true, and putting it back keeps the form locked until
    // Attempt itself ends. A call made without Attempt finds it false and unlocks the form after
    // the answer.
    const bool wasChecking = checkInFlight_;
    SetChecking(true);
    const eng::HttpResponse response =
        co_await eng::Send(world().Service<eng::WebRequests>(), std::move(request));
    SetChecking(wasChecking);
    // These outcomes bring no usable answer, so no failure is counted against the player. A status
    // such as 403 is not stopped by its number here; its body goes on to the parser.
    if (response.outcome == eng::HttpOutcome::ConnectionError ||
        response.outcome == eng::HttpOutcome::BodyTooLarge) {
        world().log().Info("identity check: no answer (" + response.error + ")");
        SetCheckStatus(kCheckUnavailable);
        co_return;
    }
    if (response.status >= 300 && response.status < 400) {
        world().log().Info("identity check: status " + std::to_string(response.status) +
                           " sends the check elsewhere; not followed");
        SetCheckStatus(kCheckUnavailable);
        co_return;
    }
    // The answer's own date is preferred, so the failure and the age belong to the day of the
    // answer even if midnight passed since the last reading. Without a readable date the earlier
    // reading stays.
    if (const auto utc = NetworkTime::ReadDate(response.headers)) {
        networkTime.Set(*utc, world().time());
    }
    // Attempt has already made sure of the time; this covers a call that did not come through it.
    // SaveAnswer would otherwise throw in Today.
    if (!networkTime.Known()) {
        world().log().Info("identity check: no network time to date the answer; not applied");
        SetCheckStatus(kTimeUnavailable);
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
    // The state, the day's failures and the day they belong to are saved as one.
    world().Service<eng::KeyValueStore>().WriteTogether([&] { SaveAnswer(_code, _birthday); });
}

void CertifictionPanel::SaveAnswer(int _code, const std::string& _birthday) {
    auto& store = world().Service<eng::KeyValueStore>();
    // Worked out before the first write because it can throw: an unreadable birthday then leaves
    // the state, the count and the date untouched.
    const bool adult = CheckAdult(_birthday);
    // With a code other than 0 neither branch runs: the state and the count stay, and just the
    // date at the end is saved.
    if (_code == 0 && adult) {
        world().log().Info("身份无误 & 已成年  --> 进入游戏 --->");
        AddictionData::SetAdult(store, AddictionData::kAdult);
        gameObject().SetActive(false);
    } else if (_code == 0) {
        world().log().Info("未成年 || 身份信息有误");
        const std::int32_t failures = AddictionData::GetVerifyTime(store);
        // The count is the one before this failure. Starting from 0, the first and second failures
        // show firstTip, the third finds 2 and shows SecondTip, and the count saved then is 3,
        // which Attempt refuses.
        Show(failures <= kLastFirstTipCount ? firstTip : SecondTip, true);
        AddictionData::SetVerifyTime(store, failures + 1);
        // Code 0 without a birthday counts as a failure but does not make the player a minor, so
        // the form stays open for another try.
        if (!_birthday.empty() && AddictionData::GetAdult(store) == AddictionData::kNotCertified) {
            // A confirmed identity under 18: from now on the minors' play-time rule applies, and
            // once the tip is read the minors' notice follows instead of the form.
            AddictionData::SetAdult(store, AddictionData::kMinor);
            minorVerified_ = true;
            Show(CertifictionWindow, false);
        }
    }
    // UpdateVerifyTime compares this date with today to decide whether the count still applies.
    AddictionData::SaveVerifyDate(store, world().Service<eng::Culture>(), Today());
}

// An empty birthday means not adult, but one that cannot be read discards the whole answer. Years
// decide first, then months, then days: someone born on 16 June 2006 is still a minor on 15 June
// 2024 and an adult the day after. A birthday on 29 February 2008 reaches 18 on 1 March 2026, when
// the month difference becomes 1.
bool CertifictionPanel::CheckAdult(const std::string& _birthday) const {
    if (_birthday.empty()) {
        return false;
    }
    const auto birth = world().Service<eng::Culture>().ParseGeneral(_birthday);
    if (!birth) {
        Discard("the birthday is not a date");
    }
    const eng::DateTime today = Today();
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
    TellMinor();
}

void CertifictionPanel::SecondConfirm() {
    Show(SecondTip, false);
    TellMinor();
}

void CertifictionPanel::TellMinor() {
    // After a failure that verified nobody, confirming just closes the tip and the form stays.
    if (!minorVerified_) {
        return;
    }
    // Cleared before the hand-over, so confirming the other tip later does not start the minors'
    // rule a second time.
    minorVerified_ = false;
    if (AntiAddictionMgr::instance) {
        AntiAddictionMgr::instance->MinorCertified();
    } else {
        ShowMinorNotice("");
    }
}

// Used by the manager as well as by TellMinor. The form is hidden so that the notice stands alone,
// and an empty status wipes the text left by an earlier check.
void CertifictionPanel::ShowMinorNotice(const std::string& status) {
    gameObject().SetActive(true);
    Show(CertifictionWindow, false);
    Show(NonAdultTip, true);
    if (NonAdultStatus) {
        NonAdultStatus->SetText(status);
    }
}

// Gives Beijing's present date and time by network time and throws rather than fall back on the
// device's clock, which the player can change.
eng::DateTime CertifictionPanel::Today() const {
    const auto now = networkTime.ChinaNow(world().time());
    if (!now) {
        throw eng::EngineError("identity check: no network time for today");
    }
    return *now;
}

void CertifictionPanel::SetCheckStatus(const std::string& text) {
    if (CheckStatus) {
        CheckStatus->SetText(text);
    }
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
    // Unlike Hide, this ends the panel for good; it cannot be shown again.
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
    // Set while the panel is hidden, so the next time it is activated the opening tip is up again.
    Show(NonFinishTip, true);
}

void CertifictionPanel::Show(const eng::Ref<eng::GameObject>& part, bool visible) {
    // Parts are optional: a panel without one skips the step instead of failing.
    if (part) {
        part->SetActive(visible);
    }
}

void CertifictionPanel::SetChecking(bool checking) {
    // The flag and the button change together. The flag is what makes submit refuse a second
    // check, so the rule holds on a panel without a button too.
    checkInFlight_ = checking;
    if (SubmitBtn) {
        SubmitBtn->SetInteractable(!checking);
    }
}

}  // namespace game
