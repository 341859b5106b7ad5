/*
 * Turns a finished reward video into a payment on the screen that offers it. The base class
 * handles each video callback first; this class then acts only when the placement equals its own
 * `reward`. A completed video goes on to Pay, which picks the screen by placement, while an
 * unavailable one shows a toast and adds an entry to the ad-play record.
 */
#include "game/ads/BuildBtn.h"

#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "game/ads/ADSManager.h"
#include "game/play/TimeUI.h"
#include "game/progress/EnergyUI.h"
#include "game/progress/MainUI.h"
#include "game/progress/RevokeUI.h"
#include "game/shell/Toast.h"

namespace game {

void BuildBtn::Start() {
    refreshUI();
}

void BuildBtn::refreshUI() {
    VideoBtn::refreshUI();
}

void BuildBtn::Click() {
    ShowReward(reward);
}

void BuildBtn::RewardVideoCompleted(RewardType rewardType) {
    VideoBtn::RewardVideoCompleted(rewardType);
    // Keeps a button from paying for another button's video: one set to LevelTime ignores a
    // completed MainEnergy.
    if (rewardType != reward) {
        return;
    }
    auto& log = world().log();
    log.Error("ok---------------------");
    log.Info(RewardTypeName(rewardType));
    Pay(rewardType);
}

void BuildBtn::Pay(RewardType rewardType) {
    // Each screen is reached through its class's last-created screen, also after it closed; a
    // class that never had a screen drops the reward.
    switch (rewardType) {
        // The three energy placements differ only in where the video was offered, so they share
        // one payment.
        case RewardType::MainEnergy:
        case RewardType::SelectUI:
        case RewardType::LevelEnergy:
            if (EnergyUI::Instance.IsSet()) {
                EnergyUI::Instance->ADbuttonOnClick();
            }
            return;
        case RewardType::MainGrift:
            if (MainUI::Instance.IsSet()) {
                MainUI::Instance->GriftUIOnClick();
            }
            return;
        case RewardType::LevelTime:
            if (TimeUI::instance.IsSet()) {
                TimeUI::instance->MoreTime();
            }
            return;
        case RewardType::Leveldaoju:
            if (RevokeUI::instance.IsSet()) {
                RevokeUI::instance->ADRevokeOnClick();
            }
            return;
        // RewardType::None, the default of `reward`, ends here and pays nothing.
        default:
            return;
    }
}

void BuildBtn::RewardVideoNotAvailable(RewardType rewardType) {
    VideoBtn::RewardVideoNotAvailable(rewardType);
    if (rewardType != reward) {
        return;
    }
    Toast::Show(world(), "视频加载中，请稍后");
    // Checked after the toast, so the player sees the message even when the missing manager raises
    // an error.
    if (!ADSManager::Instance.IsSet()) {
        throw eng::EngineError("BuildBtn: no ADSManager in the start-up scene to record the play");
    }
    ADSManager::Instance->ADShow_RecordinData();
}

}  // namespace game
