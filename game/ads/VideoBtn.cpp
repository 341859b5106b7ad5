/*
 * Ties a button to the outcome of a rewarded video through two static handler lists on
 * ADSStateManager. ShowReward stores the placement, registers both handlers and asks the bridge;
 * completion, closing or no video then ends in Unregister, which clears both lists of this button.
 */
#include "game/ads/VideoBtn.h"

#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/platform/AdBridge.h"
#include "game/ads/ADSStateManager.h"

namespace game {

RewardHandle::Handler VideoBtn::CompletedHandler() {
    const auto self = SelfRef<VideoBtn>();
    // The object address and the operation name identify the handler, so a newly built one can
    // stand for the registered one and no copy has to be kept.
    return {static_cast<const void*>(this), kCompletedOperation, [self](RewardType rewardType) {
                self->RewardVideoCompleted(rewardType);
            }};
}

RewardHandle::Handler VideoBtn::ClosedHandler() {
    const auto self = SelfRef<VideoBtn>();
    return {static_cast<const void*>(this), kClosedOperation, [self](RewardType rewardType) {
                self->RewardVideoClosed(rewardType);
            }};
}

void VideoBtn::ShowReward(RewardType rewardType) {
    if (!ADSStateManager::Instance.IsSet()) {
        throw eng::EngineError(
            "VideoBtn: no ADSStateManager in the start-up scene, so no video can be asked for");
    }
    ADSStateManager::Instance->currentADSRewardType = rewardType;
    // Registered before the video is shown, so an outcome reported during that call still finds
    // its handlers.
    ADSStateManager::RewardedCompletedCallBack.Register(CompletedHandler());
    ADSStateManager::RewardedClosedCallBack.Register(ClosedHandler());
    auto& bridge = world().Service<eng::AdBridge>();
    if (bridge.IsRewardedVideoReady()) {
        bridge.ShowRewardedVideo();
        return;
    }
    RewardVideoNotAvailable(rewardType);
}

void VideoBtn::RewardVideoCompleted(RewardType rewardType) {
    world().log().Info("unity log ---" + RewardTypeName(rewardType));
    // Unregister is private: an override leaves the lists by calling this base method.
    Unregister();
}

void VideoBtn::RewardVideoClosed(RewardType /*rewardType*/) {
    Unregister();
}

void VideoBtn::RewardVideoNotAvailable(RewardType /*rewardType*/) {
    Unregister();
}

void VideoBtn::Unregister() {
    ADSStateManager::RewardedCompletedCallBack.Unregister(CompletedHandler());
    ADSStateManager::RewardedClosedCallBack.Unregister(ClosedHandler());
}

}  // namespace game
