/*
 * Keeps the energy and undo counts in the settings store and regenerates energy over time. Start
 * credits the time spent away and works out the seconds left to the next point; from then on
 * CalcTimer counts `surPlusTime` down once a second and adds a point when it runs out.
 * OnApplicationQuit stores the quit time and that remainder for the next Start. The counts have no
 * copy in memory, while the countdown lives in `surPlusTime`, `timer` and `strTime`.
 */
#include "game/progress/Energy.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "game/shell/DevKeys.h"
#include "game/shell/SaveKeys.h"

namespace game {
namespace {

eng::Culture CultureOf(const eng::World& world) {
    if (const auto* culture = world.TryService<eng::Culture>()) {
        return *culture;
    }
    // Format and Parse both come through here, so a quit time written under this fallback is also
    // read back under it.
    return eng::Culture::Named("zh-CN");
}

// Rounds down and pins the result to the 32-bit range, because casting a double outside that range
// is undefined. A span of -0.5 becomes -1, which Start then raises to 0.
std::int32_t ClampToInt32(double seconds) {
    const double floored = std::floor(seconds);
    if (floored >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (floored <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(floored);
}

}  // namespace

eng::KeyValueStore& Energy::store() const {
    return world().Service<eng::KeyValueStore>();
}

std::int32_t Energy::GetEnergyCount() const {
    return store().GetInt(SaveKeys::kEnergy, SaveKeys::kEnergyDefault);
}

void Energy::SetEnergyCount(std::int32_t energyCount) {
    store().SetInt(SaveKeys::kEnergy, energyCount);
}

void Energy::PayLevelCharge(std::int32_t cost) {
    // A charge of 0, which TakeLevelCharge returns when none was set, writes nothing to the store.
    if (cost > 0) {
        SetEnergyCount(GetEnergyCount() - cost);
        ShowEnergy();
    }
}

std::int32_t Energy::GetRevokeCount() const {
    return store().GetInt(SaveKeys::kRevoke, SaveKeys::kRevokeDefault);
}

void Energy::SetRevokeCount(std::int32_t revokeCount) {
    store().SetInt(SaveKeys::kRevoke, revokeCount);
}

eng::DateTime Energy::GetEndGameTime() const {
    const eng::DateTime now = world().clock().Now();
    if (!store().HasKey(SaveKeys::kEndGameTime)) {
        return now;
    }
    // A text that does not read back (a culture change, a hand edit) counts as missing.
    const auto parsed = CultureOf(world()).Parse(store().GetString(SaveKeys::kEndGameTime));
    return parsed.value_or(now);
}

void Energy::SetEndGameTime(const eng::DateTime& endTime) {
    store().SetString(SaveKeys::kEndGameTime, CultureOf(world()).Format(endTime));
    world().log().Info("退出游戏时间" + FormatNow());
}

std::int32_t Energy::GetGameOverTime() const {
    const std::int32_t seconds =
        store().GetInt(SaveKeys::kExitGameEnergyTime, SaveKeys::kExitGameEnergyTimeDefault);
    // A remainder longer than the period would hold the next point back for good.
    if (seconds < 1 || seconds > recoverTimeLength) {
        return SaveKeys::kExitGameEnergyTimeDefault;
    }
    return seconds;
}

void Energy::SetGameOverTime(std::int32_t seconds) {
    store().SetInt(SaveKeys::kExitGameEnergyTime, seconds);
    world().log().Info("退出游戏时剩余恢复体力点的时间" + std::to_string(surPlusTime));
}

std::string Energy::FormatTime(std::int32_t seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

std::string Energy::FormatNow() const {
    return CultureOf(world()).Format(world().clock().Now());
}

void Energy::Awake() {
    // The first one to wake keeps the shared reference; a later one does not replace it while it
    // is still valid.
    if (!Instance) {
        Instance = SelfRef<Energy>();
    }
    world().DontDestroyOnLoad(gameObject());
}

void Energy::Start() {
    if (recoverTimeLength <= 0) {
        // The period divides the offline time: a bad value in the layout must not end the game.
        world().log().Error("Energy on \"" + gameObject().Path() + "\": recoverTimeLength " +
                            std::to_string(recoverTimeLength) + " is not positive, using " +
                            std::to_string(kDefaultRecoverTimeLength));
        recoverTimeLength = kDefaultRecoverTimeLength;
    }
    world().log().Info("进入游戏时间" + FormatNow());
    // On a first start there is no stored quit time, so both ends are the present and nothing is
    // credited.
    spanTime = world().clock().Now().SecondsSince(GetEndGameTime());
    // A clock set back before the stored quit never takes energy away.
    const std::int32_t offline = std::max<std::int32_t>(0, ClampToInt32(spanTime));
    world().log().Info("游戏离线时长" + std::to_string(offline) + " 秒");

    const std::int32_t period = recoverTimeLength;
    if (GetEnergyCount() < kCeiling) {
        const std::int32_t gained = offline / period;
        // Added in 64 bits, since a very long absence with a short period could push a 32-bit sum
        // past its limit before the ceiling is applied.
        const std::int64_t credited = static_cast<std::int64_t>(GetEnergyCount()) + gained;
        SetEnergyCount(credited > kCeiling ? kCeiling : static_cast<std::int32_t>(credited));
    }
    if (GetEnergyCount() >= kCeiling) {
        ShowCountdown(false);
    } else {
        // Whole periods are paid above; the rest is set against the remainder stored at quit. With
        // a period of 300 and 1000 seconds away, 3 points are paid and the rest is 100. If 250
        // seconds were left at quit, 150 are left now.
        const std::int32_t rest = offline % period;
        const std::int32_t leftAtQuit = GetGameOverTime();
        if (leftAtQuit > rest) {
            surPlusTime = leftAtQuit - rest;
        } else {
            // The old countdown ran out within the rest, which earns one more point and opens a
            // new period. In the same example with 60 left at quit, the fourth point came at 960
            // seconds and 300 + 60 - 100 = 260 remain.
            surPlusTime = period + leftAtQuit - rest;
            SetEnergyCount(GetEnergyCount() + 1);
            if (GetEnergyCount() >= kCeiling) {
                ShowCountdown(false);
            }
        }
        world().log().Info("恢复下一点体力剩余时间" + std::to_string(surPlusTime));
    }
    FormatLongToTimeStr(surPlusTime);
    if (timeCountTxt) {
        timeCountTxt->SetText(strTime);
    }
    ShowEnergy();
}

void Energy::Update() {
    // Runs before CalcTimer so that a count changed by a key already decides this frame's
    // countdown.
    TestReduceEnergy();
    CalcTimer();
}

void Energy::TestReduceEnergy() {
    if (DevKeys::Pressed(world(), "R")) {
        SetEnergyCount(GetEnergyCount() - 1);
    } else if (DevKeys::Pressed(world(), "A")) {
        SetEnergyCount(GetEnergyCount() + 1);
    } else {
        return;
    }
    ShowEnergy();
}

void Energy::CalcTimer() {
    if (GetEnergyCount() >= kCeiling) {
        timer = 0;
        // Holds a full period ready while energy is at the ceiling, so the first point spent below
        // it starts a whole wait and not the rest of an old one.
        surPlusTime = recoverTimeLength;
        if (timeCountTxt) {
            timeCountTxt->SetText(strTime);
        }
        ShowCountdown(false);
        return;
    }
    ShowCountdown(true);
    // Gathers frame times until a full second has passed; the frames before that leave the
    // countdown and its text alone.
    timer += static_cast<float>(world().deltaTime());
    if (timer < 1.0f) {
        return;
    }
    surPlusTime -= 1;
    FormatLongToTimeStr(surPlusTime);
    if (timeCountTxt) {
        timeCountTxt->SetText(strTime);
    }
    // From 300 the text goes 04:59, 04:58 and so on to 00:00. At that tick the point is added and
    // the period reset, and the next tick shows 04:59 again.
    if (surPlusTime <= 0) {
        SetEnergyCount(GetEnergyCount() + 1);
        ShowEnergy();
        surPlusTime = recoverTimeLength;
    }
    // What a long frame carries past the second is dropped: a shown second lasts at least one.
    timer = 0;
}

void Energy::OnApplicationQuit() {
    // The quit time and the remainder are only meaningful as a pair.
    store().WriteTogether([&] {
        SetEndGameTime(world().clock().Now());
        SetGameOverTime(surPlusTime);
    });
}

void Energy::ShowCountdown(bool visible) {
    // Switches the object only on a real change, as CalcTimer asks for this every frame.
    if (timeCountTxt && timeCountTxt->gameObject().activeSelf() != visible) {
        timeCountTxt->gameObject().SetActive(visible);
    }
}

void Energy::ShowEnergy() {
    if (energyCountTxt) {
        energyCountTxt->SetText(std::to_string(GetEnergyCount()));
    }
}

}  // namespace game
