#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AdBridge.h"
#include "engine/platform/AdEventHandlers.h"
#include "game/ads/ADSManager.h"
#include "game/ads/ADSStateManager.h"
#include "game/ads/RegisterAdsComponents.h"

// An advertising bridge the test drives: readiness is a flag, a show is counted, and events are
// raised when the test says so (as the real bridge would, from the main loop).
struct FakeAdBridge final : eng::AdBridge {
    bool ready = true;
    int shows = 0;
    eng::AdEventHandlers handlers;

    bool IsRewardedVideoReady() const override { return ready; }
    void ShowRewardedVideo() override { ++shows; }
    void SetImpressionRevenueHandler(eng::AdTextHandler handler) override {
        handlers.SetImpressionRevenueHandler(std::move(handler));
    }
    void SetAdvertisingIdHandler(eng::AdTextHandler handler) override {
        handlers.SetAdvertisingIdHandler(std::move(handler));
    }
    void AddHandler(eng::AdEvent event, eng::AdEventHandler handler) override {
        handlers.Add(event, std::move(handler));
    }

    void Raise(eng::AdEvent event) const { handlers.Raise(event); }
    // A video watched to the end, then closed by the player.
    void WatchToTheEnd() const {
        Raise(eng::AdEvent::RewardedCompleted);
        Raise(eng::AdEvent::RewardedClosed);
    }

    // The advertising statics a test world leaves behind.
    static void ResetStatics() {
        game::ADSStateManager::ResetStatics();
        game::ADSManager::Instance.Reset();
    }

    // The ads components, this bridge as the world's, and the monitor as the start-up scene has
    // it (it registers with the bridge at the first frame).
    void Install(eng::World& world) {
        ResetStatics();
        game::RegisterAdsComponents(world.registry());
        world.Provide<eng::AdBridge>(*this);
        world.CreateObject("ADSStateManager")->AddComponent<game::ADSStateManager>();
    }
};
