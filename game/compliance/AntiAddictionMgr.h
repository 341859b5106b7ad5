#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/AssetFields.h"
#include "engine/data/Template.h"
#include "game/compliance/NetworkTime.h"

namespace game {

class CertifictionPanel;

// The play-time compliance manager. At its creation it sends a player who is not certified to
// the certification panel, lets a certified adult play, and holds a certified minor to Fridays
// and holidays from 20:00 to 20:59 Beijing time, by network time and the holiday service,
// re-checked every 60 seconds. For a minor the notice is up from the start and stays up until a
// check says play is allowed: a check that cannot decide never lets a minor in.
class AntiAddictionMgr : public eng::Behaviour {
  public:
    static constexpr double kIntervalSeconds = 60;
    // A check that cannot decide is tried again after this pause, doubled after each further
    // failure up to the regular interval, so a service that is down is never flooded.
    static constexpr double kRetrySeconds = 5;
    // A check still waiting after this long no longer holds the next one back.
    static constexpr double kStaleCheckSeconds = 90;
    static constexpr std::size_t kAnswerBytes = 256 * 1024;
    static constexpr const char* kStatusChecking = "正在确认网络时间……";
    static constexpr const char* kStatusUnavailable = "暂时无法确认网络时间，稍后会自动重试。";
    static constexpr double kHolidayTimeoutSeconds = 4;
    static constexpr const char* kHolidayPath = "/api/holiday/info";
    static constexpr const char* kMainScene = "main";
    static constexpr int kAllowedHour = 20;

    static inline eng::Ref<AntiAddictionMgr> instance;  // the first one created

    std::string_view TypeName() const override { return "AntiAddictionMgr"; }

    void Awake() override;
    void Update() override;

    void Init();
    void ShowCertification();
    void CheckCertifiction();
    eng::Task<> GetWebTime();
    eng::Task<> RequestHolidayData();
    // Raises an EngineError for an answer that cannot be used; nothing is changed then.
    void ParseHolidayConfig(const std::string& _result);
    void CheckNonAdultTip();
    // A minor was just verified on the panel: the minors' rule starts now.
    void MinorCertified();
    // Local time; the smallest date-time (hour 0) when the text cannot be read.
    eng::DateTime FormattingGMT(std::string gmt);

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("cetifictionPrefeb", &AntiAddictionMgr::cetifictionPrefeb)
            .Field("warningPrefeb", &AntiAddictionMgr::warningPrefeb)
            .Field("intervalRefresh", &AntiAddictionMgr::intervalRefresh)
            .Field("isHoliday", &AntiAddictionMgr::isHoliday)
            .Field("isAllowedTimePeriod", &AntiAddictionMgr::isAllowedTimePeriod);
    }

    std::shared_ptr<const eng::Template> cetifictionPrefeb;
    std::shared_ptr<const eng::Template> warningPrefeb;
    bool selfCheckFCM = false;
    double intervalRefresh = kIntervalSeconds;
    bool isHoliday = false;
    bool isAllowedTimePeriod = false;
    eng::Ref<CertifictionPanel> certifiction;
    bool loadSceen = false;
    NetworkTime networkTime;
    double retryDelay = kRetrySeconds;  // the pause before the next retry of a failed check

  private:
    eng::Ref<CertifictionPanel> CreatePanel();
    bool IsMinor() const;
    // The notice goes (or stays) up and the check is tried again soon.
    void Undecided(const std::string& why);
    void ShowMinorNotice(const std::string& status);

    bool checkRunning_ = false;
    double checkStartedAt_ = 0;
};

}  // namespace game
