/*
 * Stands in for an ad network with a state machine run on world time: Idle, Loading, Ready,
 * Showing, then Loading again. OnBeforeRoutines moves it on each frame, while ShowRewardedVideo
 * and CloseVideo make the steps that come from the game or the player. These methods do not call
 * event handlers themselves: they queue events in pending_, and the end of OnBeforeRoutines raises
 * them in order.
 */
#include "engine/backend/local/LocalAdBridge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// The card opens at 85% of full size and grows to 100% in 0.18 seconds.
constexpr float kPopFrom = 0.85f;
constexpr float kPopSeconds = 0.18f;

}  // namespace

LocalAdBridge::LocalAdBridge(World& world, Timing timing, std::string videoTemplate)
    : world_(world), timing_(timing), videoTemplate_(std::move(videoTemplate)) {}

void LocalAdBridge::SetImpressionRevenueHandler(AdTextHandler handler) {
    handlers_.SetImpressionRevenueHandler(std::move(handler));
}

void LocalAdBridge::SetAdvertisingIdHandler(AdTextHandler handler) {
    handlers_.SetAdvertisingIdHandler(std::move(handler));
}

void LocalAdBridge::AddHandler(AdEvent event, AdEventHandler handler) {
    handlers_.Add(event, std::move(handler));
}

void LocalAdBridge::StartLoading() {
    state_ = State::Loading;
    // With world time 10 and a load time of 1, the video becomes ready in the first frame at 11 or
    // later.
    loadedAt_ = world_.time() + timing_.loadSeconds;
    pending_.push_back(AdEvent::RewardedRequested);
}

void LocalAdBridge::ShowRewardedVideo() {
    if (state_ != State::Ready) {
        // The state is left alone, so a load under way carries on.
        pending_.push_back(AdEvent::RewardedPlayFailed);
        return;
    }
    try {
        OpenVideo();
    } catch (const std::exception& e) {
        // A broken overlay is a failed play, not a broken game: the next video loads.
        DestroyVideo();
        world_.log().Error(std::string("local advert: ") + e.what());
        pending_.push_back(AdEvent::RewardedPlayFailed);
        StartLoading();
        return;
    }
    // Set only once the overlay is complete; until then CloseVideo does nothing.
    state_ = State::Showing;
    watched_ = false;
    // No countdown number equals -1, so ShowProgress writes the text for each new video, even if
    // the last one ended on the same number.
    shownSeconds_ = -1;
    videoEndsAt_ = world_.time() + timing_.videoSeconds;
    pending_.push_back(AdEvent::RewardedOpened);
    ShowProgress();
}

void LocalAdBridge::OpenVideo() {
    video_ = Instantiate(world_, videoTemplate_);
    world_.DontDestroyOnLoad(*video_);
    // A missing object or component throws during these lookups, which ShowRewardedVideo turns
    // into a failed play.
    WireCloseButton("Card/VideoClose");
    WireCloseButton("Card/VideoDone");
    countdown_ = PartComponent<Text>("Card/Countdown/Text", "Text");
    progress_ = PartComponent<Slider>("Card/Progress", "Slider");
    // Each part's visibility is set outright, so it does not depend on how the template was saved.
    Part("Card/Countdown")->SetActive(true);
    Part("Card/Hint")->SetActive(true);
    Part("Card/Done")->SetActive(false);
    Part("Card/VideoClose")->SetActive(true);
    Part("Card/VideoDone")->SetActive(false);
    // Without a tween system the card keeps its template scale; shrinking it first would leave it
    // small.
    if (world_.TryService<TweenSystem>() != nullptr) {
        const auto card = Part("Card")->transform().SelfRef<Transform>();
        card->SetLocalScale({kPopFrom, kPopFrom, 1});
        TweenScale(card, 1.0f, kPopSeconds);
    }
}

Ref<GameObject> LocalAdBridge::Part(const std::string& path) const {
    const auto object = video_->FindChild(path);
    if (!object) {
        throw EngineError(videoTemplate_ + ": the video overlay has no object \"" + path + "\"");
    }
    return object;
}

template <class T>
Ref<T> LocalAdBridge::PartComponent(const std::string& path, const char* typeName) const {
    auto component = Part(path)->GetComponent<T>();
    if (!component) {
        throw EngineError(videoTemplate_ + ": the video overlay's \"" + path + "\" has no " +
                          typeName);
    }
    return component;
}

void LocalAdBridge::WireCloseButton(const std::string& path) {
    const auto object = Part(path);
    auto button = object->GetComponent<Button>();
    // The template may use a plain object as a close button; it gets its Button here.
    if (!button) {
        button = object->AddComponent<Button>();
    }
    button->onClick.AddListener([this] { CloseVideo(); });
}

void LocalAdBridge::CloseVideo() {
    // A second press finds the state already at Loading, so one video reports one close.
    if (state_ != State::Showing) {
        return;
    }
    DestroyVideo();
    pending_.push_back(AdEvent::RewardedClosed);
    StartLoading();
}

void LocalAdBridge::DestroyVideo() {
    if (video_) {
        world_.Destroy(video_);
    }
    video_.Reset();
}

void LocalAdBridge::ShowProgress() {
    const double left = std::max(0.0, videoEndsAt_ - world_.time());
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when the time has run out.
    const auto seconds = static_cast<int>(std::ceil(left));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->SetText(std::to_string(seconds));
    }
    // With 2 of 5 seconds left the bar stands at 0.6. A video without length counts as full, which
    // avoids dividing by zero.
    const double shown = timing_.videoSeconds > 0 ? 1.0 - left / timing_.videoSeconds : 1.0;
    progress_->SetValueWithoutNotify(static_cast<float>(shown));
}

void LocalAdBridge::ShowWatched() {
    Part("Card/Countdown")->SetActive(false);
    Part("Card/Hint")->SetActive(false);
    Part("Card/Done")->SetActive(true);
    Part("Card/VideoClose")->SetActive(false);
    Part("Card/VideoDone")->SetActive(true);
}

void LocalAdBridge::OnBeforeRoutines(World& world) {
    const double now = world.time();
    // One branch runs per frame, so even with a load time of 0 the video is ready no earlier than
    // the frame after loading starts.
    if (state_ == State::Idle) {
        StartLoading();
    } else if (state_ == State::Loading && now >= loadedAt_) {
        state_ = State::Ready;
        pending_.push_back(AdEvent::RewardedLoaded);
    } else if (state_ == State::Showing && !video_) {
        // Taken away by something else: for the player that is a close.
        CloseVideo();
    } else if (state_ == State::Showing) {
        world.Guard(nullptr, "local advert", [&] {
            ShowProgress();
            if (!watched_ && now >= videoEndsAt_) {
                // Set before the other steps, so an exception from ShowWatched cannot make a later
                // frame report completion twice.
                watched_ = true;
                pending_.push_back(AdEvent::RewardedCompleted);
                ShowWatched();
            }
        });
    }
    // The queue is taken out before any handler runs. A handler that shows or closes a video adds
    // to pending_, and that event waits for the next frame instead of changing the list being
    // walked.
    auto due = std::move(pending_);
    pending_.clear();
    for (const auto event : due) {
        world.Guard(nullptr, "advert event", [&] { handlers_.Raise(event); });
    }
}

}  // namespace eng
