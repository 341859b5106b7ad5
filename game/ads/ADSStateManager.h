#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/BannerHandle.h"
#include "game/ads/InterstitialHandle.h"
#include "game/ads/InterstitialType.h"
#include "game/ads/RewardHandle.h"
#include "game/ads/RewardType.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// The ad-event monitor: hears every event of the advertising bridge, logs most of them, and
// raises the rewarded-video outcomes again as its own events, carrying the placement requested
// last. One lives for the whole run; a second copy removes itself.
class ADSStateManager : public eng::Behaviour {
  public:
    static inline eng::Ref<ADSStateManager> Instance;

    static inline RewardHandle RewardLoadedCallBack;
    static inline RewardHandle RewardedCompletedCallBack;
    static inline RewardHandle RewardedClosedCallBack;
    static inline InterstitialHandle InterstitialClosedCallBack;
    static inline BannerHandle BannerShewCallBack;

    std::string_view TypeName() const override { return "ADSStateManager"; }

    void Awake() override;
    void Start() override;

    // Registers a handler for each of the bridge's nineteen events, once.
    void AdsStateMonitor();
    void SetCurrentADSRewardType(RewardType rewardType) { currentADSRewardType = rewardType; }
    void SetCurrentInterstitialType(InterstitialType interType) { currentInterType = interType; }

    // Forgets the monitor and empties the five events (a new world in tests).
    static void ResetStatics();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& /*type*/) {}

    RewardType currentADSRewardType = RewardType::None;
    InterstitialType currentInterType{};
};

}  // namespace game
