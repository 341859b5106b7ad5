/*
 * Acts on the saved certification state: it opens the identity form, covers the game with the
 * minors' notice, or leaves an adult alone. A minor's check runs as a chain. GetWebTime settles
 * the hour, RequestHolidayData and ParseHolidayConfig settle the day, and CheckNonAdultTip
 * combines the two to raise or lift the notice and load the main scene. A step that fails goes to
 * Undecided instead, which ends the check and brings the next one forward. Update starts the
 * repeats for as long as the store says minor.
 */
#include "game/compliance/AntiAddictionMgr.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/EngineError.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Settings.h"
#include "engine/net/Send.h"
#include "game/compliance/AddictionData.h"
#include "game/compliance/CertifictionPanel.h"
#include "game/compliance/HolidayAnswer.h"
#include "game/compliance/HttpDate.h"
#include "game/shell/ClickSound.h"

namespace game {
namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// The search resumes where the word was cut out, so adjacent copies go too. The word must not be
// empty: it would be found at the same place for ever.
std::string RemoveAll(std::string text, std::string_view word) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.erase(at, word.size());
    }
    return text;
}

std::string UpperCased(std::string text) {
    // Taken as unsigned char because std::toupper is undefined for negative values, which bytes of
    // non-ASCII text can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void AntiAddictionMgr::Awake() {
    if (!instance) {
        instance = SelfRef<AntiAddictionMgr>();
    }
    Init();
}

void AntiAddictionMgr::Init() {
    switch (AddictionData::GetAdult(world().Service<eng::KeyValueStore>())) {
        case AddictionData::kNotCertified:
            ShowCertification();
            break;
        case AddictionData::kMinor:
            // Covered from the first frame: nothing of the game is reachable before an answer.
            ShowMinorNotice(kStatusChecking);
            CheckCertifiction();
            break;
        case AddictionData::kAdult:
            world().log().Info("直接进入游戏！");
            break;
        default:
            break;
    }
}

void AntiAddictionMgr::ShowCertification() {
    world().log().Info("ShowCertification --- ");
    // An existing panel is left alone, so what the player has typed or opened is not reset.
    if (certifiction) {
        return;
    }
    certifiction = CreatePanel();
    certifiction->Init(isHoliday, isAllowedTimePeriod);
}

void AntiAddictionMgr::CheckCertifiction() {
    world().log().Info("检测未成年是否可以游玩 --- ");
    // Set ahead of the early return, so Update repeats the check even when this call starts
    // nothing.
    selfCheckFCM = true;
    // With the 60-second interval, a check begun at 0 s and still waiting holds back the one at
    // about 60 s, but at about 120 s it is past the 90-second limit and a new one starts.
    if (checkRunning_ && world().time() - checkStartedAt_ < kStaleCheckSeconds) {
        return;  // the running check decides; a second one would only double the requests
    }
    checkRunning_ = true;
    checkStartedAt_ = world().time();
    StartCoroutine(GetWebTime(), "GetWebTime");
}

void AntiAddictionMgr::MinorCertified() {
    ShowMinorNotice(kStatusChecking);
    // The interval starts anew, so the next regular check does not follow close behind this one.
    intervalRefresh = kIntervalSeconds;
    CheckCertifiction();
}

void AntiAddictionMgr::Update() {
    if (!selfCheckFCM || !IsMinor()) {
        return;
    }
    // The frame that brings the timer to 0 or below still returns here; the check starts on the
    // next frame.
    if (intervalRefresh > 0) {
        intervalRefresh -= world().deltaTime();
        return;
    }
    intervalRefresh = kIntervalSeconds;
    CheckCertifiction();
}

eng::Task<> AntiAddictionMgr::GetWebTime() {
    auto request = eng::HttpRequest::Get(world().Service<eng::Settings>().Get("time_host") + "/");
    request.maxBodyBytes = kAnswerBytes;
    const eng::HttpResponse response =
        co_await eng::Send(world().Service<eng::WebRequests>(), std::move(request));
    if (!response.Succeeded()) {
        isHoliday = false;
        Undecided("network time unavailable (" + response.error + ")");
        co_return;
    }
    std::string why;
    const auto utc = NetworkTime::ReadDate(response.headers, &why);
    if (!utc) {
        // A missing header is reported by Undecided alone; one that is present but unreadable is
        // logged as an error as well.
        if (response.headers.Contains("Date")) {
            world().log().Error(why);
            world().log().Error("时间转换错误...");
        }
        Undecided("network time unavailable (" + why + ")");
        co_return;
    }
    networkTime.Set(*utc, world().time());
    // With a known time the panel's Attempt can skip its own time request.
    if (certifiction) {
        certifiction->networkTime = networkTime;
    }
    // The rule's hour is Beijing's, whatever zone the device is set to.
    isAllowedTimePeriod = networkTime.ChinaNow(world().time())->Hour() == kAllowedHour;
    co_await RequestHolidayData();
}

eng::Task<> AntiAddictionMgr::RequestHolidayData() {
    auto request =
        eng::HttpRequest::Get(world().Service<eng::Settings>().Get("holiday_host") + kHolidayPath);
    request.timeoutSeconds = kHolidayTimeoutSeconds;
    request.connectTimeoutSeconds = kHolidayTimeoutSeconds;
    request.maxBodyBytes = kAnswerBytes;
    const eng::HttpResponse response =
        co_await eng::Send(world().Service<eng::WebRequests>(), std::move(request));
    if (!response.Succeeded()) {
        world().log().Error("error: Request Holiday Data error!");
        Undecided("holiday service unavailable (" + response.error + ")");
        co_return;
    }
    try {
        ParseHolidayConfig(response.body);
    } catch (const eng::EngineError& e) {
        world().log().Error(e.what());
        Undecided("holiday answer unusable");
    }
}

// Successive failures wait 5, 10, 20, 40 and then 60 seconds: the timer takes the present pause
// before the pause is doubled. The first minimum keeps a shorter wait that is already running.
void AntiAddictionMgr::Undecided(const std::string& why) {
    checkRunning_ = false;
    intervalRefresh = std::min(intervalRefresh, retryDelay);
    world().log().Info(why + "; checking again in " +
                       std::to_string(static_cast<int>(intervalRefresh)) + " s");
    retryDelay = std::min(retryDelay * 2, kIntervalSeconds);
    ShowMinorNotice(kStatusUnavailable);
}

void AntiAddictionMgr::ShowMinorNotice(const std::string& status) {
    // The state is read afresh, so a check that ends after the player stopped counting as a minor
    // does not bring the notice back.
    if (!IsMinor()) {
        return;
    }
    if (!certifiction) {
        certifiction = CreatePanel();
        certifiction->networkTime = networkTime;
    }
    certifiction->ShowMinorNotice(status);
}

void AntiAddictionMgr::ParseHolidayConfig(const std::string& _result) {
    // Parsing comes first: if it throws, the day flag, the pause and the running mark keep their
    // values, and RequestHolidayData hands over to Undecided, which clears the mark.
    isHoliday = HolidayAnswer::Parse(_result).isPlayDay;
    checkRunning_ = false;
    retryDelay = kRetrySeconds;
    CheckNonAdultTip();
}

void AntiAddictionMgr::CheckNonAdultTip() {
    const bool allowed = isHoliday && isAllowedTimePeriod;
    if (IsMinor()) {
        world().log().Info(std::string("CheckNonAdultTip --- isHoliday: ") + Flag(isHoliday) +
                           "    isAllowedTimePeriod:" + Flag(isAllowedTimePeriod));
        if (!allowed) {
            // The notice lives on the panel, so showing it shows the panel again, also after
            // the panel was hidden for the game: the allowed hour is over.
            ShowMinorNotice("");
        } else if (certifiction) {
            if (certifiction->NonAdultTip) {
                certifiction->NonAdultTip->SetActive(false);
            }
            // Play is allowed again after a check that could not decide.
            certifiction->gameObject().SetActive(false);
        }
    }
    // loadSceen lets the main scene load once per manager; later checks just raise or lift the
    // notice over the running game.
    if (allowed && !loadSceen) {
        if (certifiction) {
            certifiction->gameObject().SetActive(false);
        }
        world().LoadScene(kMainScene);
        loadSceen = true;
    }
}

eng::DateTime AntiAddictionMgr::FormattingGMT(std::string gmt) {
    std::optional<HttpDate::Zone> zone;
    // In "20:00:00 GMT+0800" the "GMT" is cut out, so the next test does not find it and the
    // numeric offset stays in force. A plain "20:00:00 GMT" skips this step and is read as GMT,
    // and a text with neither goes to the culture.
    if (gmt.find("+0") != std::string::npos) {
        gmt = RemoveAll(std::move(gmt), "GMT");
        zone = HttpDate::Zone::NumericOffset;
    }
    if (UpperCased(gmt).find("GMT") != std::string::npos) {
        zone = HttpDate::Zone::Gmt;
    }
    try {
        if (zone) {
            return world().clock().ToLocal(HttpDate::ReadUtc(gmt, *zone));
        }
        const auto& culture = world().Service<eng::Culture>();
        if (const auto local = culture.ParseGeneral(gmt)) {
            return *local;
        }
        throw std::invalid_argument("date header \"" + gmt + "\" is no date-time of the " +
                                    culture.Name() + " culture");
    } catch (const std::invalid_argument& e) {
        world().log().Error(e.what());
        world().log().Error("时间转换错误...");
        return eng::DateTime{};
    }
}

// Gives a usable panel or throws, so callers need not test the result. The error names the empty
// field or the path of the template that lacks the component.
eng::Ref<CertifictionPanel> AntiAddictionMgr::CreatePanel() {
    if (!cetifictionPrefeb) {
        throw eng::EngineError("AntiAddictionMgr: the field cetifictionPrefeb names no template");
    }
    const auto panel = eng::Instantiate(world(), *cetifictionPrefeb);
    auto component = panel->GetComponent<CertifictionPanel>();
    if (!component) {
        throw eng::EngineError("AntiAddictionMgr: template " + cetifictionPrefeb->path +
                               " has no CertifictionPanel");
    }
    ClickSound::AttachTo(panel);
    return component;
}

// Asks the store on each call, so a verdict the panel has just saved counts from the next Update
// without any message between the two.
bool AntiAddictionMgr::IsMinor() const {
    return AddictionData::GetAdult(world().Service<eng::KeyValueStore>()) == AddictionData::kMinor;
}

}  // namespace game
