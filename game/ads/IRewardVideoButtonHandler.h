#pragma once

#include "game/ads/RewardType.h"

namespace game {

// What a reward-video button hears about the video it asked for.
class IRewardVideoButtonHandler {
  public:
    virtual ~IRewardVideoButtonHandler() = default;
    virtual void RewardVideoNotAvailable(RewardType rewardType) = 0;
    virtual void RewardVideoCompleted(RewardType rewardType) = 0;
    virtual void RewardVideoClosed(RewardType rewardType) = 0;

  protected:
    IRewardVideoButtonHandler() = default;
    IRewardVideoButtonHandler(const IRewardVideoButtonHandler&) = default;
    IRewardVideoButtonHandler& operator=(const IRewardVideoButtonHandler&) = default;
};

}  // namespace game
