#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/ads/IRewardVideoButtonHandler.h"
#include "game/ads/RewardHandle.h"
#include "game/ads/RewardType.h"

namespace game {

// A button that asks the advertising bridge for a rewarded video. From the request until an
// outcome of any video reaches it (a completion or a close), it is registered on the monitor's
// two outcome events; either outcome unregisters it. This base pays nothing.
class VideoBtn : public eng::Behaviour, public IRewardVideoButtonHandler {
  public:
    static constexpr const char* kCompletedOperation = "RewardVideoCompleted";
    static constexpr const char* kClosedOperation = "RewardVideoClosed";

    std::string_view TypeName() const override { return "VideoBtn"; }

    void RewardVideoClosed(RewardType rewardType) final;
    void RewardVideoCompleted(RewardType rewardType) override;
    // No video ready: the button stops waiting, so a later video cannot reach it.
    void RewardVideoNotAvailable(RewardType rewardType) override;
    virtual void refreshUI() {}

    // Stores the placement in the monitor, registers for the outcome, then shows a video when
    // one is ready and reports it unavailable otherwise.
    void ShowReward(RewardType rewardType);

    // The handlers this button registers, built anew on every call; equal to the registered ones.
    RewardHandle::Handler CompletedHandler();
    RewardHandle::Handler ClosedHandler();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("AdImage", &VideoBtn::AdImage);
    }

    eng::Ref<eng::Image> AdImage;

  private:
    void Unregister();
};

}  // namespace game
