#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../ui/UiTestWorld.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/backend/local/LocalAdBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using eng::AdEvent;

constexpr double kFrame = 0.05;

// The stand-in over the game's own video overlay, with short timings, hearing every rewarded
// video event.
struct LocalAds {
    UiTestWorld w{SNUGGLEFILL_RESOURCES};
    std::shared_ptr<eng::LocalAdBridge> ads;
    std::vector<AdEvent> heard;

    // The second timing is the video's length, as the countdown test shows.
    explicit LocalAds(eng::LocalAdTiming timing = {0.2, 0.5},
                      std::string videoTemplate = eng::LocalAdBridge::kDefaultVideo) {
        eng::RegisterAnimComponents(w.world.registry());
        ads = std::make_shared<eng::LocalAdBridge>(w.world, timing, std::move(videoTemplate));
        w.world.AddSystem(ads);
        for (const auto event :
             {AdEvent::RewardedRequested, AdEvent::RewardedLoaded, AdEvent::RewardedOpened,
              AdEvent::RewardedPlayFailed, AdEvent::RewardedCompleted, AdEvent::RewardedClosed}) {
            // The handler keeps this object's address, so a LocalAds must stay where it was built.
            ads->AddHandler(event, [this, event] { heard.push_back(event); });
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.05 can come out just under 6 and would
    // otherwise lose a step.
    void Seconds(double s) { w.Frames(static_cast<int>(s / kFrame + 0.5), kFrame); }
    void UntilReady() {
        // Gives up after 100 frames (5 s of world time), so a load that never ends fails the test
        // instead of hanging it.
        for (int i = 0; i < 100 && !ads->IsRewardedVideoReady(); ++i) {
            w.Frame(kFrame);
        }
        ASSERT_TRUE(ads->IsRewardedVideoReady());
    }
    // Looks the clone up anew on each call, because it exists only during a show; without one the
    // result is an empty reference.
    eng::Ref<eng::GameObject> Part(const std::string& path) const {
        const auto video = w.world.Find("AdVideo(Clone)");
        return video ? video->FindChild(path) : eng::Ref<eng::GameObject>{};
    }
    // Invokes the click handlers directly, with no pointer input. The overlay must be up and the
    // path must lead to a Button.
    void Tap(const std::string& path) { Part(path)->GetComponent<eng::Button>()->onClick.Invoke(); }
};

TEST(LocalAdBridge, AWatchedVideoRaisesItsEventsInOrderOnTheMainLoop) {
    LocalAds t;
    EXPECT_FALSE(t.ads->IsRewardedVideoReady());  // nothing is loaded before the first frame
    t.UntilReady();
    t.ads->ShowRewardedVideo();
    EXPECT_EQ(t.heard, (std::vector{AdEvent::RewardedRequested, AdEvent::RewardedLoaded}));
    EXPECT_FALSE(t.ads->IsRewardedVideoReady());
    t.w.Frame(kFrame);
    EXPECT_TRUE(t.Part("Card/Hint")->activeSelf());
    EXPECT_TRUE(t.Part("Card/VideoClose")->activeSelf());
    // 12 frames, past the 0.5 s video, so the done button has replaced the close button.
    t.Seconds(0.6);
    EXPECT_TRUE(t.Part("Card/Done")->activeSelf());
    EXPECT_TRUE(t.Part("Card/VideoDone")->activeSelf());
    EXPECT_FALSE(t.Part("Card/VideoClose")->activeSelf());
    const auto beforeClose = t.heard.size();
    t.Tap("Card/VideoDone");
    // The tap itself raises nothing; the events follow in later frames.
    EXPECT_EQ(t.heard.size(), beforeClose);
    t.Seconds(0.3);
    EXPECT_EQ(t.heard, (std::vector{AdEvent::RewardedRequested, AdEvent::RewardedLoaded,
                                    AdEvent::RewardedOpened, AdEvent::RewardedCompleted,
                                    AdEvent::RewardedClosed, AdEvent::RewardedRequested,
                                    AdEvent::RewardedLoaded}));
    EXPECT_FALSE(t.w.world.Find("AdVideo(Clone)"));
    EXPECT_TRUE(t.ads->IsRewardedVideoReady());
}

TEST(LocalAdBridge, AVideoClosedEarlyOnlyReportsTheClose) {
    LocalAds t;
    t.UntilReady();
    t.ads->ShowRewardedVideo();
    // Four frames into a ten-frame video, so no completion may be reported.
    t.Seconds(0.2);
    t.Tap("Card/VideoClose");
    t.Seconds(1);
    EXPECT_EQ(t.heard, (std::vector{AdEvent::RewardedRequested, AdEvent::RewardedLoaded,
                                    AdEvent::RewardedOpened, AdEvent::RewardedClosed,
                                    AdEvent::RewardedRequested, AdEvent::RewardedLoaded}));
}

TEST(LocalAdBridge, TheCountdownShowsTheWholeSecondsLeftAndTheBarFills) {
    LocalAds t({0.1, 3});
    t.UntilReady();
    t.ads->ShowRewardedVideo();
    t.Seconds(1.5);
    // 1.5 s of 3 remain, shown rounded up as 2, while the bar stands at half; its tolerance of
    // 0.05 equals 0.15 s, or three frames.
    EXPECT_EQ(t.Part("Card/Countdown/Text")->GetComponent<eng::Text>()->text(), "2");
    EXPECT_NEAR(t.Part("Card/Progress")->GetComponent<eng::Slider>()->value(), 0.5f, 0.05f);
}

TEST(LocalAdBridge, AShowWithoutALoadedVideoFailsToPlay) {
    LocalAds t;
    // One frame starts the load but is too short to finish it.
    t.w.Frame(kFrame);
    t.ads->ShowRewardedVideo();
    t.w.Frame(kFrame);
    EXPECT_EQ(t.heard, (std::vector{AdEvent::RewardedRequested, AdEvent::RewardedPlayFailed}));
    EXPECT_FALSE(t.ads->videoShowing());
}

TEST(LocalAdBridge, AnOverlayWithoutItsPartsFailsToPlayNamesThePartAndLoadsAgain) {
    LocalAds t({0.2, 0.5}, "Prefabs/UI/BrokenVideo");
    const std::string broken = R"({"name": "BrokenVideo", "children": [{"name": "Card"}]})";
    std::map<std::string, std::vector<std::uint8_t>> files;
    files["Prefabs/UI/BrokenVideo.json"] = {broken.begin(), broken.end()};
    t.w.resources.Mount("broken video", std::move(files));
    // Loading succeeds even with the broken template; the missing part is noticed only when the
    // video is shown.
    t.UntilReady();
    t.ads->ShowRewardedVideo();
    t.Seconds(0.3);
    EXPECT_EQ(t.heard, (std::vector{AdEvent::RewardedRequested, AdEvent::RewardedLoaded,
                                    AdEvent::RewardedPlayFailed, AdEvent::RewardedRequested,
                                    AdEvent::RewardedLoaded}));
    EXPECT_TRUE(t.w.log.Contains("Prefabs/UI/BrokenVideo: the video overlay has no object"));
    EXPECT_FALSE(t.ads->videoShowing());
    t.w.Frame(kFrame);
    EXPECT_FALSE(t.w.world.Find("BrokenVideo(Clone)"));
}

TEST(LocalAdBridge, AnOverlayTakenAwayByOthersCountsAsAClose) {
    LocalAds t;
    t.UntilReady();
    t.ads->ShowRewardedVideo();
    t.w.Frame(kFrame);
    // No button was pressed and the video had not ended, so a close is expected without a
    // completion.
    t.w.world.Destroy(t.w.world.Find("AdVideo(Clone)"));
    t.Seconds(1);
    EXPECT_EQ(t.heard, (std::vector{AdEvent::RewardedRequested, AdEvent::RewardedLoaded,
                                    AdEvent::RewardedOpened, AdEvent::RewardedClosed,
                                    AdEvent::RewardedRequested, AdEvent::RewardedLoaded}));
}

}  // namespace
