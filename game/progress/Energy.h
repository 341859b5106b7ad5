#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class KeyValueStore;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// Keeps energy and undo items. Both live only in the settings store and are read at every use,
// so every screen sees the same value at once. Energy regenerates by one point every
// `recoverTimeLength` seconds while it is below 30, also while the game is closed: the quit time
// and the countdown's remainder are stored at an orderly quit and credited at the next start.
class Energy : public eng::Behaviour {
  public:
    static constexpr std::int32_t kCeiling = 30;
    static constexpr std::int32_t kDefaultRecoverTimeLength = 300;

    static inline eng::Ref<Energy> Instance;

    std::string_view TypeName() const override { return "Energy"; }

    // Counters: read and written through the store on every call, unchecked.
    std::int32_t GetEnergyCount() const;
    void SetEnergyCount(std::int32_t energyCount);
    bool IsFullEnergy() const { return GetEnergyCount() >= kCeiling; }
    std::int32_t GetRevokeCount() const;
    void SetRevokeCount(std::int32_t revokeCount);

    // The last orderly quit; "now" when missing or unreadable.
    eng::DateTime GetEndGameTime() const;
    void SetEndGameTime(const eng::DateTime& endTime);
    std::int32_t GetGameOverTime() const;
    void SetGameOverTime(std::int32_t seconds);

    // The price of a level start, paid only once its level screen has opened: a level whose
    // screen, stage record or layout fails costs nothing. The one asking sets it just before the
    // screen opens; the screen takes it as its start begins and pays it when the start is done.
    void ChargeWhenLevelOpens(std::int32_t cost) { levelCharge_ = cost; }
    std::int32_t TakeLevelCharge() { return std::exchange(levelCharge_, 0); }
    void PayLevelCharge(std::int32_t cost);

    // "mm:ss" with at least two digits each: 299 -> 04:59, 6000 -> 100:00.
    static std::string FormatTime(std::int32_t seconds);
    void FormatLongToTimeStr(std::int32_t longTime) { strTime = FormatTime(longTime); }
    void CalcTimer();
    void TestReduceEnergy();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type);

    // Set in the layout data.
    eng::Ref<eng::Text> energyCountTxt;
    eng::Ref<eng::Text> timeCountTxt;
    std::int32_t surPlusTime = 0;
    std::int32_t recoverTimeLength = kDefaultRecoverTimeLength;  // must be positive

    std::string strTime = "00:00";
    double spanTime = 0;  // seconds between the stored quit time and this start
    float timer = 0;

  private:
    eng::KeyValueStore& store() const;
    std::string FormatNow() const;
    void ShowCountdown(bool visible);
    void ShowEnergy();

    std::int32_t levelCharge_ = 0;
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

template <class B>
void Energy::Describe(eng::TypeBuilder<B>& type) {
    type.Field("energyCountTxt", &Energy::energyCountTxt)
        .Field("timeCountTxt", &Energy::timeCountTxt)
        .Field("surPlusTime", &Energy::surPlusTime)
        .Field("recoverTimeLength", &Energy::recoverTimeLength);
}

}  // namespace game
