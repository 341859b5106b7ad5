#pragma once

#include <string_view>

#include "engine/core/TypeBuilder.h"
#include "game/ads/RewardType.h"
#include "game/ads/VideoBtn.h"

namespace game {

// The reward-video button of a screen: asks for a video of its placement `reward` and, when a
// video of that placement completes, pays the placement's reward to the screen waiting for it.
// When no video is ready it adds an entry to the daily ad-play record.
class BuildBtn : public VideoBtn {
  public:
    std::string_view TypeName() const override { return "BuildBtn"; }

    void Start() override;
    void Click();
    void RewardVideoCompleted(RewardType rewardType) override;
    void RewardVideoNotAvailable(RewardType rewardType) override;
    void refreshUI() override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        VideoBtn::Describe(type);
        type.Field("reward", &BuildBtn::reward).Operation("Click", &BuildBtn::Click);
    }

    RewardType reward = RewardType::None;

  private:
    void Pay(RewardType rewardType);
};

}  // namespace game
