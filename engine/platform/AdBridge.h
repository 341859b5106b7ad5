#pragma once

#include <functional>
#include <string>

namespace eng {

// Events of the advertising bridge that carry no data.
enum class AdEvent {
    BannerLoadFailed,
    BannerShown,
    InterstitialRequested,
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialClosed,
    RewardedRequested,
    RewardedLoadFailed,
    RewardedLoaded,
    RewardedOpened,
    RewardedPlayFailed,
    RewardedCompleted,
    RewardedClosed,
    InterstitialClicked,
    RewardedClicked,
    BannerClicked,
};

using AdTextHandler = std::function<void(const std::string& text)>;
using AdEventHandler = std::function<void()>;

// The publisher's advertising bridge: shows rewarded videos and reports what becomes of its
// adverts as events. Impression revenue and the advertising id have one handler each (setting
// one replaces the one before); every other event keeps a list that adding appends to.
//
// Events arrive on the main loop, never inside the call that caused them. A rewarded video is
// requested, then loaded (or fails to load); shown, it is opened (or fails to play), completed
// once the viewer has earned the reward, and closed whenever it goes away: after completed when
// it was watched to the end, alone when it was closed early.
class AdBridge {
  public:
    virtual ~AdBridge() = default;

    // True when a rewarded video is loaded and can be shown now.
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void SetImpressionRevenueHandler(AdTextHandler handler) = 0;
    virtual void SetAdvertisingIdHandler(AdTextHandler handler) = 0;
    virtual void AddHandler(AdEvent event, AdEventHandler handler) = 0;
};

}  // namespace eng
