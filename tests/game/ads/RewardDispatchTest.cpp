/*
 * Follows a rewarded video from the click on a BuildBtn to its effect in the menus or the level. A
 * click registers the button for the static completed and closed callbacks, stores its placement
 * on ADSStateManager and asks the bridge to show a video. The outcome event then unregisters the
 * button, and a completion whose placement matches the button's pays the reward. The tests play
 * the bridge's part, run a frame and read energy, undo items, open screens and the number of
 * listeners left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MenuWorld.h"
#include "PlayWorld.h"
#include "TempFolder.h"
#include "game/ads/ADSManager.h"
#include "game/ads/ADSStateManager.h"
#include "game/ads/BuildBtn.h"
#include "game/play/TimeUI.h"
#include "game/progress/EnergyUI.h"
#include "game/progress/MainUI.h"

namespace {

using eng::AdEvent;
using game::ADSStateManager;
using game::BuildBtn;
using game::RewardType;

// The menus with the daily ad-play record writing into a folder of the test's own.
struct AdMenus : ::testing::Test {
    // The order of these three members matters: the device takes the folder's path, and the world
    // is given the device.
    TempFolder data;
    eng::FixedDevice device{"iPhone12,1", 1080, 1920, data.Path()};
    std::unique_ptr<MenuWorld> m = std::make_unique<MenuWorld>();

    AdMenus() {
        // Provided before the ADSManager is added, so that the manager finds this device from its
        // first moment.
        m->t.world.Provide<eng::Device>(device);
        m->t.world.CreateObject("ADSManager")->AddComponent<game::ADSManager>();
    }
    // Ends the world while the device and the folder still exist.
    ~AdMenus() override { m.reset(); }

    FakeAdBridge& bridge() { return m->ads; }
    // A fresh world starts at 30, which is the base of the totals below: 40 after a gift, 45 after
    // one energy video.
    int energy() { return m->energy().GetEnergyCount(); }
    // Dereferences both lookups unchecked, so the named object must exist and carry a BuildBtn.
    BuildBtn& Button(const std::string& name) { return *m->Find(name)->GetComponent<BuildBtn>(); }
    // Listeners for either outcome. Zero means that no button is still registered, so a later
    // event cannot pay a stale click.
    std::size_t Waiting() const {
        return ADSStateManager::RewardedCompletedCallBack.Count() +
               ADSStateManager::RewardedClosedCallBack.Count();
    }
    std::size_t RecordEntries() const {
        return game::ADSManager::Instance->videoAttributeDatas.size();
    }
    // The energy screen opened over another screen, as the player gets there.
    void OpenEnergyOver(const char* below) {
        // The screen underneath decides which placement the energy button gets, so it has to be
        // open first.
        m->OpenOnly(below);
        m->ui().Open("EnergyUI");
        m->t.Frames(1);
    }
};

// A screen below the energy screen and the placement its button is expected to take from it.
struct EnergyCase {
    const char* below;
    RewardType placement;
};

class EnergyPlacements : public AdMenus, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyPlacements, AWatchedVideoAddsFifteenAndClosesTheEnergyScreen) {
    const auto& c = GetParam();
    OpenEnergyOver(c.below);
    // Set away from the starting 30, so that 12 + 15 = 27 shows an addition to the current amount.
    m->energy().SetEnergyCount(12);
    EXPECT_EQ(Button("ADbutton").reward, c.placement);
    m->Click("ADbutton");
    EXPECT_EQ(bridge().shows, 1);
    EXPECT_EQ(ADSStateManager::Instance->currentADSRewardType, c.placement);
    bridge().WatchToTheEnd();
    m->t.Frames(1);
    EXPECT_EQ(energy(), 27);
    EXPECT_FALSE(m->ui().IsOpen("EnergyUI"));
    EXPECT_TRUE(m->Logged("unity log ---" + game::RewardTypeName(c.placement)));
    EXPECT_EQ(m->t.ErrorsContaining("ok---------------------"), 1U);
    EXPECT_EQ(Waiting(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Rewards, EnergyPlacements,
                         ::testing::Values(EnergyCase{"MainUI", RewardType::MainEnergy},
                                           EnergyCase{"StageSelectUI", RewardType::SelectUI},
                                           EnergyCase{"LevelUI", RewardType::LevelEnergy}),
                         [](const auto& param) {
                             // gtest needs unique test names, so two rows with the same placement
                             // would clash.
                             return game::RewardTypeName(param.param.placement);
                         });

// Undo items go from 2 to 12 and energy from 30 to 40, both from one completion.
TEST_F(AdMenus, AWatchedGiftVideoAddsTenEnergyAndTenUndoItemsAndHidesThePopup) {
    m->OpenOnly("MainUI");
    m->energy().SetRevokeCount(2);
    m->Click("Gift");
    m->Click("Button");
    bridge().WatchToTheEnd();
    m->t.Frames(1);
    EXPECT_EQ(energy(), 40);
    EXPECT_EQ(m->energy().GetRevokeCount(), 12);
    EXPECT_FALSE(m->Active("GriftUI"));
}

TEST_F(AdMenus, AWatchedUndoItemVideoOnlyOffersTheShareAndTheShareItselfPays) {
    m->OpenOnly("RevokeUI");
    m->energy().SetRevokeCount(0);
    // The test makes its own button here; the placement must be set before the click, which passes
    // it on.
    const auto video = m->t.world.CreateObject("DaojuVideo")->AddComponent<BuildBtn>();
    video->reward = RewardType::Leveldaoju;
    video->Click();
    bridge().WatchToTheEnd();
    m->t.Frames(1);
    EXPECT_TRUE(m->share->menuOpen());
    // Still zero after the whole video: the three items come with the picked share platform.
    EXPECT_EQ(m->energy().GetRevokeCount(), 0);
    m->share->Pick(eng::SharePlatform::kWeChat);
    m->t.Frames(1);
    EXPECT_EQ(m->energy().GetRevokeCount(), 3);
}

TEST_F(AdMenus, AVideoClosedEarlyPaysNothingAndALaterCompletionNoLongerReachesTheButton) {
    OpenEnergyOver("MainUI");
    m->Click("ADbutton");
    // The close removes the button from the completed callback too, so the completion raised below
    // finds no listener.
    bridge().Raise(AdEvent::RewardedClosed);
    m->t.Frames(1);
    EXPECT_TRUE(m->Logged("激励观看打断"));
    EXPECT_EQ(Waiting(), 0U);
    bridge().Raise(AdEvent::RewardedCompleted);
    m->t.Frames(1);
    EXPECT_EQ(energy(), 30);
    EXPECT_TRUE(m->ui().IsOpen("EnergyUI"));
    // The button writes this text when it handles a completion, so its absence shows that the
    // button was not called.
    EXPECT_FALSE(m->t.log.Contains("unity log ---"));
}

TEST_F(AdMenus, AVideoCompletedThenClosedPaysOnceAndTheCloseFindsNoButton) {
    OpenEnergyOver("MainUI");
    m->Click("ADbutton");
    bridge().Raise(AdEvent::RewardedCompleted);
    // Checked before a frame runs: unregistering happens inside the event itself, which is what
    // keeps the close from reaching the button.
    EXPECT_EQ(Waiting(), 0U);
    bridge().Raise(AdEvent::RewardedClosed);
    m->t.Frames(1);
    // 30 + 15; a second payment would give 60.
    EXPECT_EQ(energy(), 45);
    EXPECT_EQ(m->t.log.Count("播放广告，+15能量值"), 1U);
}

TEST_F(AdMenus, AButtonWithoutAPlacementUnregistersAtCompletionAndPaysNothing) {
    OpenEnergyOver("MainUI");
    Button("ADbutton").reward = RewardType::None;
    m->Click("ADbutton");
    bridge().WatchToTheEnd();
    m->t.Frames(1);
    EXPECT_TRUE(m->Logged("unity log ---None"));
    EXPECT_EQ(Waiting(), 0U);
    EXPECT_EQ(energy(), 30);
    EXPECT_TRUE(m->ui().IsOpen("EnergyUI"));
}

TEST_F(AdMenus, ACompletionForAnotherPlacementOnlyUnregistersTheButton) {
    OpenEnergyOver("MainUI");
    m->Click("ADbutton");
    // Changed between click and completion, so the stored placement no longer equals the button's
    // MainEnergy and nothing is paid.
    ADSStateManager::Instance->currentADSRewardType = RewardType::MainGrift;
    bridge().WatchToTheEnd();
    m->t.Frames(1);
    EXPECT_EQ(Waiting(), 0U);
    EXPECT_EQ(energy(), 30);
    EXPECT_TRUE(m->ui().IsOpen("EnergyUI"));
}

// No TimeUI has existed in this world, so the LevelTime reward has no screen to act on. The button
// must still unregister, and no error may name it.
TEST_F(AdMenus, ARewardForAScreenClassThatNeverHadAScreenIsDropped) {
    m->OpenOnly("EnergyUI");
    const auto video = m->t.world.CreateObject("TimeVideo")->AddComponent<BuildBtn>();
    video->reward = RewardType::LevelTime;
    video->Click();
    bridge().WatchToTheEnd();
    m->t.Frames(1);
    EXPECT_EQ(Waiting(), 0U);
    EXPECT_TRUE(m->ui().IsOpen("EnergyUI"));
    EXPECT_EQ(m->t.ErrorsContaining("TimeVideo"), 0U);
}

TEST_F(AdMenus, NoVideoReadySaysSoPaysNothingAndRecordsOnePlay) {
    OpenEnergyOver("MainUI");
    bridge().ready = false;
    m->Click("ADbutton");
    EXPECT_EQ(bridge().shows, 0);
    EXPECT_EQ(m->LastToast(), "视频加载中，请稍后");
    EXPECT_EQ(RecordEntries(), 1U);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "CurDayADSPlay.json"));
    // The button stopped waiting: the next watched video pays once, not twice.
    EXPECT_EQ(Waiting(), 0U);
    bridge().ready = true;
    m->Click("ADbutton");
    bridge().WatchToTheEnd();
    m->t.Frames(1);
    EXPECT_EQ(energy(), 45);
    // Still the one entry from the failed attempt: the watched video adds none.
    EXPECT_EQ(RecordEntries(), 1U);
}

TEST_F(AdMenus, NotAvailableForAnotherPlacementRecordsNothing) {
    OpenEnergyOver("MainUI");
    // Over MainUI the button's placement is MainEnergy, so this call names a different one and
    // must write neither entry nor file.
    Button("ADbutton").RewardVideoNotAvailable(RewardType::MainGrift);
    EXPECT_EQ(RecordEntries(), 0U);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "CurDayADSPlay.json"));
}

TEST(LevelTimeReward, AWatchedVideoSetsThreeMinutesAndClosesTheExtraTimeScreen) {
    PlayWorld w;
    w.Open(3);
    w.screen()->CountDownTime = 0;
    // Four quarter-second frames, one second in all, let the level notice that its time is up and
    // open the screen.
    w.t.Frames(4, 0.25);
    // Has to hold before TimeUI::instance is dereferenced below.
    ASSERT_TRUE(w.ui().IsOpen("TimeUI"));
    w.t.Frames(1);
    game::TimeUI::instance->ADtimeButton->onClick.Invoke();
    EXPECT_EQ(w.ads.shows, 1);
    EXPECT_EQ(ADSStateManager::Instance->currentADSRewardType, RewardType::LevelTime);
    w.ads.WatchToTheEnd();
    w.t.Frames(1);
    EXPECT_FALSE(w.ui().IsOpen("TimeUI"));
    // Three minutes in seconds, 3 * 60.
    EXPECT_EQ(w.screen()->CountDownTime, 180);
}

}  // namespace
