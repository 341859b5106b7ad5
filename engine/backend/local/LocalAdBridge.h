#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/AdBridge.h"
#include "engine/platform/AdEventHandlers.h"

namespace eng {

class Slider;
class Text;
class World;

// How long the local stand-in takes to load a video and how long its video lasts, in seconds.
struct LocalAdTiming {
    double loadSeconds = 1;
    double videoSeconds = 5;
};

// Rewarded videos for builds without an ad network. The "video" is the game's own overlay (the
// template at `videoTemplate`): a countdown number "Card/Countdown/Text" (hidden once watched), a
// slider "Card/Progress", a hint "Card/Hint" shown while it plays, a note "Card/Done" shown once it
// is watched, and two buttons that close it, "Card/VideoClose" (while it plays) and
// "Card/VideoDone" (once watched).
//
// From the first frame on it loads one video at a time: requested, then loaded `loadSeconds`
// later; only a loaded video is ready. Shown, the video is opened, completed when its countdown
// of `videoSeconds` ends, and closed when the player closes it; then the next one loads. Closed
// before the end it only reports the close. Events wait in a queue and are handed out in the
// frame's routine step, on the main loop.
class LocalAdBridge final : public AdBridge, public WorldSystem {
  public:
    static constexpr const char* kDefaultVideo = "Prefabs/UI/AdVideo";

    using Timing = LocalAdTiming;

    explicit LocalAdBridge(World& world, Timing timing = {},
                           std::string videoTemplate = kDefaultVideo);

    bool IsRewardedVideoReady() const override { return state_ == State::Ready; }
    void ShowRewardedVideo() override;
    void SetImpressionRevenueHandler(AdTextHandler handler) override;
    void SetAdvertisingIdHandler(AdTextHandler handler) override;
    void AddHandler(AdEvent event, AdEventHandler handler) override;

    // Closes the video as its buttons do.
    void CloseVideo();
    bool videoShowing() const { return video_.IsSet(); }
    const Timing& timing() const { return timing_; }

    void OnBeforeRoutines(World& world) override;

  private:
    enum class State { Idle, Loading, Ready, Showing };

    void StartLoading();
    void OpenVideo();
    void WireCloseButton(const std::string& path);
    void ShowProgress();
    void ShowWatched();
    void DestroyVideo();
    Ref<GameObject> Part(const std::string& path) const;
    template <class T>
    Ref<T> PartComponent(const std::string& path, const char* typeName) const;

    World& world_;
    Timing timing_;
    std::string videoTemplate_;
    AdEventHandlers handlers_;
    State state_ = State::Idle;
    double loadedAt_ = 0;
    double videoEndsAt_ = 0;
    bool watched_ = false;
    Ref<GameObject> video_;
    // Looked up once when the overlay opens; its frames only write to them.
    Ref<Text> countdown_;
    Ref<Slider> progress_;
    int shownSeconds_ = -1;
    std::vector<AdEvent> pending_;
};

}  // namespace eng
