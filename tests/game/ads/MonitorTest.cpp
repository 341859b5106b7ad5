/*
 * Raises fake ad events and checks what the monitor makes of them: a log line, a static callback
 * with a placement or type, or nothing. Each test builds a MonitorWorld, whose constructor
 * installs the bridge and runs the frame in which the monitor registers. The callbacks and
 * Instance are static members of ADSStateManager and so are shared between tests, which is why the
 * world's destructor resets statics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAdBridge.h"
#include "GameTestWorld.h"
#include "game/ads/ADSStateManager.h"

namespace {

using eng::AdEvent;
using game::ADSStateManager;
using game::RewardType;

// A world with the fake bridge and the monitor, past its first frame (the monitor registered).
struct MonitorWorld {
    // Declared before the world, so it is destroyed after it and handlers held during the world's
    // teardown still have a bridge.
    FakeAdBridge bridge;
    GameTestWorld t;

    MonitorWorld() {
        // Has to come before the frame: the monitor registers during that frame and needs the
        // bridge to be there.
        bridge.Install(t.world);
        t.Frames(1);
    }
    ~MonitorWorld() { FakeAdBridge::ResetStatics(); }

    // Needs at least one logged line, as back() on an empty list is undefined.
    const eng::LogLine& LastLine() const { return t.log.Lines().back(); }
};

struct EventCase {
    AdEvent event;
    const char* line;  // "" when the monitor writes nothing
};

class MonitorEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(MonitorEvents, EachBridgeEventHasOneHandlerThatWritesItsLine) {
    const auto& c = GetParam();
    MonitorWorld w;
    EXPECT_EQ(w.bridge.handlers.HandlerCount(c.event), 1U);
    // Start-up may log lines too, so the checks compare growth from this count, not a fixed size.
    const auto before = w.t.log.Lines().size();
    w.bridge.Raise(c.event);
    const auto& lines = w.t.log.Lines();
    if (std::string(c.line).empty()) {
        EXPECT_EQ(lines.size(), before);
        return;
    }
    // An assertion, so that a missing line stops the test before back() is compared with the wrong
    // text.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back().text, c.line);
    EXPECT_EQ(lines.back().level, eng::LogLevel::Info);
}

// Five rows have an empty line: those events still need exactly one handler, but raising them must
// leave the log's size unchanged.
INSTANTIATE_TEST_SUITE_P(
    Monitor, MonitorEvents,
    ::testing::Values(
        EventCase{AdEvent::BannerLoadFailed, "Banner加载失败"}, EventCase{AdEvent::BannerShown, ""},
        EventCase{AdEvent::InterstitialRequested, "插屏广告正在加载中"},
        EventCase{AdEvent::InterstitialLoaded, "插屏广告加载成功"},
        EventCase{AdEvent::InterstitialLoadFailed, "插屏广告加载失败"},
        EventCase{AdEvent::InterstitialOpened, "插屏广告打开"},
        EventCase{AdEvent::InterstitialClosed, "插屏广告关闭"},
        EventCase{AdEvent::RewardedRequested, "激励视频正在加载中"},
        EventCase{AdEvent::RewardedLoadFailed, "激励视频加载失败"},
        EventCase{AdEvent::RewardedLoaded, "激励加载成功"}, EventCase{AdEvent::RewardedOpened, ""},
        EventCase{AdEvent::RewardedPlayFailed, "激励视频播放失败"},
        EventCase{AdEvent::RewardedCompleted, "执行激励广告观看完成回调"},
        EventCase{AdEvent::RewardedClosed, "激励观看打断"},
        EventCase{AdEvent::InterstitialClicked, ""}, EventCase{AdEvent::RewardedClicked, ""},
        EventCase{AdEvent::BannerClicked, ""}));

TEST(Monitor, TheAdvertisingIdIsAnErrorLineAndRevenueDataIsIgnored) {
    MonitorWorld w;
    const auto before = w.t.log.Lines().size();
    w.bridge.handlers.RaiseImpressionRevenue(R"({"ecpm": 3.2})");
    EXPECT_EQ(w.t.log.Lines().size(), before);
    w.bridge.handlers.RaiseAdvertisingId("a1b2-c3");
    EXPECT_EQ(w.LastLine().text, "获取到的广告id" + std::string("a1b2-c3"));
    EXPECT_EQ(w.LastLine().level, eng::LogLevel::Error);
}

// The placement is looked up when an event is raised. LevelTime is set for the first two events
// and MainGrift before the close, so a value remembered from the first request would fail the last
// pair.
TEST(Monitor, RewardedOutcomesCarryThePlacementRequestedLast) {
    MonitorWorld w;
    std::vector<std::pair<std::string, RewardType>> heard;
    const auto listen = [&](game::RewardHandle& event, std::string name) {
        // The name is captured by copy because the callback outlives this call of listen; heard
        // lives as long as the test body.
        event.Register({&w, name, [&heard, name](RewardType t) {
                            heard.emplace_back(name, t);
                        }});
    };
    listen(ADSStateManager::RewardLoadedCallBack, "loaded");
    listen(ADSStateManager::RewardedCompletedCallBack, "completed");
    listen(ADSStateManager::RewardedClosedCallBack, "closed");
    ADSStateManager::Instance->SetCurrentADSRewardType(RewardType::LevelTime);
    w.bridge.Raise(AdEvent::RewardedLoaded);
    w.bridge.Raise(AdEvent::RewardedCompleted);
    ADSStateManager::Instance->SetCurrentADSRewardType(RewardType::MainGrift);
    w.bridge.Raise(AdEvent::RewardedClosed);
    const std::vector<std::pair<std::string, RewardType>> expected{
        {"loaded", RewardType::LevelTime},
        {"completed", RewardType::LevelTime},
        {"closed", RewardType::MainGrift}};
    EXPECT_EQ(heard, expected);
}

TEST(Monitor, InterstitialCloseAndBannerShowAreForwarded) {
    MonitorWorld w;
    std::vector<game::InterstitialType> closes;
    int banners = 0;
    ADSStateManager::InterstitialClosedCallBack.Register(
        {&w, "closed", [&](game::InterstitialType t) {
             closes.push_back(t);
         }});
    ADSStateManager::BannerShewCallBack.Register({&w, "shown", [&] {
                                                      ++banners;
                                                  }});
    // No type has been set yet, so this close reports type 0; the next one, after the setter,
    // reports 3.
    w.bridge.Raise(AdEvent::InterstitialClosed);
    ADSStateManager::Instance->SetCurrentInterstitialType(game::InterstitialType{3});
    w.bridge.Raise(AdEvent::InterstitialClosed);
    w.bridge.Raise(AdEvent::BannerShown);
    EXPECT_EQ(closes, (std::vector{game::InterstitialType{0}, game::InterstitialType{3}}));
    EXPECT_EQ(banners, 1);
}

TEST(Monitor, ASecondCopyRemovesItselfAndNeverHearsTheBridge) {
    MonitorWorld w;
    const auto first = ADSStateManager::Instance;
    const auto copy = w.t.world.CreateObject("ADSStateManager");
    copy->AddComponent<ADSStateManager>();
    // The copy takes itself out while frames run, after which the handle to it reads as false.
    w.t.Frames(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ADSStateManager::Instance, first);
    // A copy that had registered as well would raise this count above one.
    EXPECT_EQ(w.bridge.handlers.HandlerCount(AdEvent::RewardedCompleted), 1U);
}

TEST(Monitor, SurvivesASceneLoad) {
    MonitorWorld w;
    // The loader creates nothing, so the new scene brings no monitor of its own.
    w.t.world.SetSceneLoader([](eng::World&, const std::string&) {});
    w.t.world.LoadScene("main");
    w.t.Frames(2);
    EXPECT_TRUE(ADSStateManager::Instance);
}

}  // namespace
