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

namespace game {

class CertifictionPanel;

// The play-time compliance manager. At its creation it sends a player who is not certified to
// the certification panel, lets a certified adult play, and holds a certified minor to Fridays
// and holidays from 20:00 to 20:59, by network time and the holiday service, re-checked every
// 60 seconds.
class AntiAddictionMgr : public eng::Behaviour {
  public:
    static constexpr double kIntervalSeconds = 60;
    // A failed time request is tried again after this pause rather than at once, so a refused
    // port is not hammered every frame and retries never pile up.
    static constexpr double kRetrySeconds = 5;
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

  private:
    eng::Ref<CertifictionPanel> CreatePanel();
    bool IsMinor() const;
};

}  // namespace game
