/*
 * Runs the energy keeper on a test clock and store and checks how energy comes back with time: the
 * credit for time offline, the countdown while the game runs, what a quit stores, and the plain
 * counters. Energy refills up to 30, one point per 300 seconds. A test seeds the last quit with
 * QuitEarlier, builds the keeper with Create, then runs a first short frame, after which the
 * offline time is credited. QuitEarlier has to come before that frame, or the catch-up finds
 * nothing to credit.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GameTestWorld.h"
#include "engine/ui/Text.h"
#include "game/progress/Energy.h"
#include "game/progress/RegisterProgressComponents.h"
#include "game/shell/SaveKeys.h"

namespace {

using game::Energy;
using game::SaveKeys;

struct EnergyWorld {
    GameTestWorld t;
    eng::Ref<Energy> energy;
    eng::Ref<eng::Text> countLabel;
    eng::Ref<eng::Text> timeLabel;

    EnergyWorld() {
        // Energy::Instance is static and would otherwise carry over from the test before.
        Energy::Instance.Reset();
        game::RegisterProgressComponents(t.world.registry());
    }
    // The keeper as the start-up scene has it, with its two labels.
    void Create(int period = 300) {
        auto holder = t.world.CreateObject("Energy");
        countLabel = t.world.CreateObject("EnergyCount", holder)->AddComponent<eng::Text>();
        timeLabel = t.world.CreateObject("EnergyTime", holder)->AddComponent<eng::Text>();
        timeLabel->SetText("--:--");
        // The labels and the period are set before the component is attached, so it has them from
        // the moment the world can first call it.
        auto e = std::make_shared<Energy>();
        e->energyCountTxt = countLabel;
        e->timeCountTxt = timeLabel;
        e->recoverTimeLength = period;
        holder->AttachComponent(e);
        energy = eng::Ref<Energy>(e);
    }
    // Leaves the store as a quit would. A negative secondsAgo puts the quit time ahead of the
    // clock.
    void QuitEarlier(int energyCount, int leftAtQuit, double secondsAgo) {
        t.store.SetInt(SaveKeys::kEnergy, energyCount);
        t.store.SetInt(SaveKeys::kExitGameEnergyTime, leftAtQuit);
        t.store.SetString(SaveKeys::kEndGameTime,
                          t.culture.Format(t.clock.Now().AddSeconds(-secondsAgo)));
    }
    // The countdown is hidden by switching off the label's own object, so strTime can hold a valid
    // time while nothing shows.
    bool countdownShown() const { return timeLabel->gameObject().activeSelf(); }
};

struct CatchUpCase {
    const char* what;
    std::optional<int> energyAtQuit;  // none: first run
    int leftAtQuit;
    double offlineSeconds;
    int energyAfter;
    // Seconds to the next point, compared only in cases where the countdown is visible.
    int surPlusAfter;
    const char* shown;  // countdown label text
    bool countdownVisible;
};

class CatchUp : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(CatchUp, CreditsTheOfflineTime) {
    const auto& c = GetParam();
    EnergyWorld w;
    if (c.energyAtQuit) {
        w.QuitEarlier(*c.energyAtQuit, c.leftAtQuit, c.offlineSeconds);
    }
    w.Create();
    // One millisecond is enough for the catch-up and too short to take a countdown second off the
    // remainder under test.
    w.t.Frames(1, 0.001);
    EXPECT_EQ(w.energy->GetEnergyCount(), c.energyAfter) << c.what;
    EXPECT_EQ(w.energy->strTime, c.shown) << c.what;
    EXPECT_EQ(w.countdownShown(), c.countdownVisible) << c.what;
    if (c.countdownVisible) {
        EXPECT_EQ(w.energy->surPlusTime, c.surPlusAfter) << c.what;
    }
    EXPECT_EQ(w.countLabel->text(), std::to_string(c.energyAfter)) << c.what;
}

// With 120 s left and 1000 s offline, the first 120 s give a point and leave 880: two periods of
// 300 give two more with 280 over, so 20 becomes 23 and 300 - 280 = 20 s remain. Energy of 35 is
// neither credited nor cut back to 30. A remainder outside 1..300 works like 0, so one point is
// due at once: 1000 s give 1 + 3 points, and 300 - 100 = 200 s remain.
INSTANTIATE_TEST_SUITE_P(
    Energy, CatchUp,
    ::testing::Values(
        CatchUpCase{"worked example, 1000 s", 20, 120, 1000, 23, 20, "00:20", true},
        CatchUpCase{"worked example, 1100 s", 20, 120, 1100, 24, 220, "03:40", true},
        CatchUpCase{"never past the ceiling", 28, 100, 1500, 30, 0, "00:00", false},
        CatchUpCase{"remainder completes the last point", 29, 60, 100, 30, 260, "04:20", false},
        CatchUpCase{"offline exactly the remainder", 20, 120, 120, 21, 300, "05:00", true},
        CatchUpCase{"above the ceiling after a reward", 35, 0, 5000, 35, 0, "00:00", false},
        CatchUpCase{"first run", std::nullopt, 0, 0, 30, 0, "00:00", false},
        CatchUpCase{"clock set back counts as no time", 20, 120, -1000, 20, 120, "02:00", true},
        CatchUpCase{"a remainder of the whole period is kept", 20, 300, 1000, 23, 200, "03:20",
                    true},
        // Outside 1..period the remainder reads as missing, else it would hold points back.
        CatchUpCase{"a remainder above the period", 20, 2147483640, 1000, 24, 200, "03:20", true},
        CatchUpCase{"a negative remainder", 20, -5, 1000, 24, 200, "03:20", true}));

TEST(EnergyCatchUp, AQuitTimeThatDoesNotReadBackCountsAsMissing) {
    EnergyWorld w;
    w.QuitEarlier(20, 120, 1000);
    w.t.store.SetString(SaveKeys::kEndGameTime, "not a time");
    w.Create();
    w.t.Frames(1, 0.001);
    // With no readable quit time nothing is credited, yet the stored 120 s carry on as the time to
    // the next point.
    EXPECT_EQ(w.energy->GetEnergyCount(), 20);
    EXPECT_EQ(w.energy->surPlusTime, 120);
}

TEST(EnergyCatchUp, LogsEntryOfflineAndRemainder) {
    EnergyWorld w;
    w.QuitEarlier(20, 120, 1000);
    w.Create();
    w.t.Frames(1, 0.001);
    EXPECT_TRUE(w.t.log.Contains("进入游戏时间2026/12/23 10:00:00"));
    EXPECT_TRUE(w.t.log.Contains("游戏离线时长1000 秒"));
    EXPECT_TRUE(w.t.log.Contains("恢复下一点体力剩余时间20"));
}

// The period comes from the layout data; one that is not positive must not take the game down.
TEST(EnergyCatchUp, APeriodThatIsNotPositiveIsNamedAndTheDefaultServes) {
    for (const int period : {0, -300}) {
        EnergyWorld w;
        w.QuitEarlier(20, 120, 1000);
        w.Create(period);
        w.t.Frames(1, 0.001);
        EXPECT_EQ(w.t.ErrorsContaining("recoverTimeLength"), 1u) << period;
        EXPECT_EQ(w.energy->recoverTimeLength, 300) << period;
        // The same result as the worked example for 1000 s, so the default period must be in place
        // before the catch-up counts with it.
        EXPECT_EQ(w.energy->GetEnergyCount(), 23) << period;
        EXPECT_EQ(w.energy->surPlusTime, 20) << period;
    }
}

TEST(EnergyCountdown, StartsAFullPeriodAfterEnergyDropsBelowTheCeiling) {
    EnergyWorld w;
    w.Create();
    w.t.Frames(2);
    w.energy->strTime = "00:00";
    w.energy->SetEnergyCount(25);  // a level started
    w.t.Frames(1, 0.5);
    // Half a second does not complete a countdown step, so the label appears with the old strTime.
    // The next half completes it, and 300 becomes 299.
    EXPECT_EQ(w.timeLabel->text(), "00:00");
    EXPECT_TRUE(w.countdownShown());
    w.t.Frames(1, 0.5);
    EXPECT_EQ(w.timeLabel->text(), "04:59");
}

TEST(EnergyCountdown, ReachingZeroAddsAPointAndRestarts) {
    EnergyWorld w;
    w.QuitEarlier(20, 3, 0);
    w.Create();
    w.t.Frames(1, 0.001);
    // Three steps use up the 3 s left. The last one adds the point and reloads 300 in the same
    // frame, but the label reads 00:00 until the next step writes 299 as 04:59.
    w.t.Frames(3, 1.0);
    EXPECT_EQ(w.energy->GetEnergyCount(), 21);
    EXPECT_EQ(w.energy->surPlusTime, 300);
    EXPECT_EQ(w.countLabel->text(), "21");
    EXPECT_EQ(w.timeLabel->text(), "00:00");
    w.t.Frames(1, 1.0);
    EXPECT_EQ(w.timeLabel->text(), "04:59");
}

TEST(EnergyCountdown, ALongFrameStillCountsOneSecond) {
    EnergyWorld w;
    w.QuitEarlier(20, 100, 0);
    w.Create();
    w.t.Frames(1, 0.001);
    // A frame of 2.5 s takes off a single second, so 100 becomes 99 and not 98 or 97.
    w.t.Frames(1, 2.5);
    EXPECT_EQ(w.energy->surPlusTime, 99);
}

TEST(EnergyCountdown, HeldAtTheFullPeriodAndHiddenAtTheCeiling) {
    EnergyWorld w;
    w.Create();
    w.t.Frames(3, 1.0);
    EXPECT_FALSE(w.countdownShown());
    EXPECT_EQ(w.energy->surPlusTime, 300);
    w.energy->SetEnergyCount(35);
    w.energy->SetEnergyCount(30);  // spending 5 from 35
    // Spending from 35 down to 30 still leaves energy at the ceiling, so no countdown may start.
    w.t.Frames(3, 1.0);
    EXPECT_FALSE(w.countdownShown());
}

TEST(EnergyTestKeys, RAndAChangeEnergyByOneUnchecked) {
    EnergyWorld w;
    w.QuitEarlier(0, 100, 0);  // no point is due at start
    w.Create();
    w.t.Frames(1);
    w.t.input.PressKey("R");
    w.t.world.Step(1.0 / 60);
    // There is no floor at zero: R takes 0 to -1, and both the store and the label follow within
    // the same step.
    EXPECT_EQ(w.t.store.GetInt(SaveKeys::kEnergy), -1);
    EXPECT_EQ(w.countLabel->text(), "-1");
    w.t.Frames(1);
    w.t.input.PressKey("A");
    w.t.world.Step(1.0 / 60);
    EXPECT_EQ(w.t.store.GetInt(SaveKeys::kEnergy), 0);
}

TEST(EnergyQuit, StoresTheQuitTimeAndTheRemainder) {
    EnergyWorld w;
    w.QuitEarlier(20, 120, 0);
    w.Create();
    w.t.Frames(1, 0.001);
    w.t.Frames(10, 1.0);
    w.t.world.RunQuit();
    // Ten frames of one second take the remainder from 120 to 110 and move the clock, and so the
    // stored quit time, on by ten seconds.
    EXPECT_EQ(w.t.store.GetInt(SaveKeys::kExitGameEnergyTime), 110);
    EXPECT_EQ(w.t.store.GetString(SaveKeys::kEndGameTime), "2026/12/23 10:00:10");
    EXPECT_TRUE(w.t.log.Contains("退出游戏时间2026/12/23 10:00:10"));
    EXPECT_TRUE(w.t.log.Contains("退出游戏时剩余恢复体力点的时间110"));
}

TEST(EnergyCounters, DefaultsWithoutAnyKeyAndNoClamping) {
    EnergyWorld w;
    w.Create();
    EXPECT_EQ(w.energy->GetEnergyCount(), 30);
    EXPECT_EQ(w.energy->GetRevokeCount(), 5);
    // Reading the default of 30 must not write it to the store.
    EXPECT_FALSE(w.t.store.HasKey(SaveKeys::kEnergy));
    w.energy->SetRevokeCount(-3);
    EXPECT_EQ(w.energy->GetRevokeCount(), -3);
    EXPECT_TRUE(w.energy->IsFullEnergy());
    w.energy->SetEnergyCount(29);
    EXPECT_FALSE(w.energy->IsFullEnergy());
}

struct TimeTextCase {
    int seconds;
    const char* text;
};
class TimeText : public ::testing::TestWithParam<TimeTextCase> {};
TEST_P(TimeText, MinutesAndSecondsWithTwoDigitsAtLeast) {
    EXPECT_EQ(Energy::FormatTime(GetParam().seconds), GetParam().text);
}
// Minutes do not roll over into hours: 3600 s reads 60:00, and 6000 s needs a third minute digit.
INSTANTIATE_TEST_SUITE_P(Energy, TimeText,
                         ::testing::Values(TimeTextCase{299, "04:59"}, TimeTextCase{20, "00:20"},
                                           TimeTextCase{0, "00:00"}, TimeTextCase{3600, "60:00"},
                                           TimeTextCase{6000, "100:00"}));

}  // namespace
