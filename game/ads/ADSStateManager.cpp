/*
 * Connects the advertising bridge to the game's static handler lists. Awake settles which copy is
 * the monitor, and Start lets only that copy register with the bridge. From then on a bridge event
 * is logged, raised again through a static list, or both, or dropped. Raised rewarded and
 * interstitial events carry the type last stored through the setters.
 */
#include "game/ads/ADSStateManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/AdBridge.h"

namespace game {

void ADSStateManager::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // The first copy to wake keeps the role; a later one destroys its whole game object and leaves
    // Instance alone.
    if (Instance) {
        world().Destroy(gameObjectRef());
        return;
    }
    Instance = SelfRef<ADSStateManager>();
}

void ADSStateManager::Start() {
    // A copy that lost to the live monitor must not hear the bridge: it would pay twice.
    if (Instance != SelfRef<ADSStateManager>()) {
        return;
    }
    AdsStateMonitor();
}

// These members are static and outlive a world, so without this a new world's monitor would find
// Instance still assigned, and old handlers would still be called.
void ADSStateManager::ResetStatics() {
    Instance.Reset();
    RewardLoadedCallBack = {};
    RewardedCompletedCallBack = {};
    RewardedClosedCallBack = {};
    InterstitialClosedCallBack = {};
    BannerShewCallBack = {};
}

void ADSStateManager::AdsStateMonitor() {
    using eng::AdEvent;
    auto& bridge = world().Service<eng::AdBridge>();
    const auto self = SelfRef<ADSStateManager>();
    // The lambda keeps only the pointer to the text, so pass string literals or other text that
    // outlives the handler.
    const auto logLine = [self](const char* text) {
        return [self, text] {
            self->world().log().Info(text);
        };
    };
    const auto nothing = [] {
    };

    // Impression and eCPM data are of no use to the game.
    bridge.SetImpressionRevenueHandler([](const std::string& /*data*/) {});
    bridge.SetAdvertisingIdHandler(
        [self](const std::string& id) { self->world().log().Error("获取到的广告id" + id); });
    bridge.AddHandler(AdEvent::BannerLoadFailed, logLine("Banner加载失败"));
    bridge.AddHandler(AdEvent::BannerShown, [] { BannerShewCallBack.Raise(); });
    bridge.AddHandler(AdEvent::InterstitialRequested, logLine("插屏广告正在加载中"));
    bridge.AddHandler(AdEvent::InterstitialLoaded, logLine("插屏广告加载成功"));
    bridge.AddHandler(AdEvent::InterstitialLoadFailed, logLine("插屏广告加载失败"));
    bridge.AddHandler(AdEvent::InterstitialOpened, logLine("插屏广告打开"));
    bridge.AddHandler(AdEvent::InterstitialClosed, [self] {
        self->world().log().Info("插屏广告关闭");
        // The type is read when the event arrives, not at registration. A setter call made between
        // the request and this event therefore changes what the handlers receive; the rewarded
        // events below work the same way.
        InterstitialClosedCallBack.Raise(self->currentInterType);
    });
    bridge.AddHandler(AdEvent::RewardedRequested, logLine("激励视频正在加载中"));
    bridge.AddHandler(AdEvent::RewardedLoadFailed, logLine("激励视频加载失败"));
    bridge.AddHandler(AdEvent::RewardedLoaded, [self] {
        self->world().log().Info("激励加载成功");
        RewardLoadedCallBack.Raise(self->currentADSRewardType);
    });
    bridge.AddHandler(AdEvent::RewardedOpened, nothing);
    bridge.AddHandler(AdEvent::RewardedPlayFailed, logLine("激励视频播放失败"));
    bridge.AddHandler(AdEvent::RewardedCompleted, [self] {
        self->world().log().Info("执行激励广告观看完成回调");
        // This is the event that reports a finished video; RewardedClosed is raised separately,
        // through its own list. If no type was ever set, the handlers get RewardType::None.
        RewardedCompletedCallBack.Raise(self->currentADSRewardType);
    });
    bridge.AddHandler(AdEvent::RewardedClosed, [self] {
        self->world().log().Info("激励观看打断");
        RewardedClosedCallBack.Raise(self->currentADSRewardType);
    });
    bridge.AddHandler(AdEvent::InterstitialClicked, nothing);
    bridge.AddHandler(AdEvent::RewardedClicked, nothing);
    bridge.AddHandler(AdEvent::BannerClicked, nothing);
}

}  // namespace game
