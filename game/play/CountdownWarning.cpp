/*
 * Compares the seconds on the clock with two limits each frame and turns changes into colours, a
 * looping tween and tick sounds. Update derives the shown second and hands the warning state to
 * SetWarning, which acts only when it flips and then starts or stops the pulse. Start must have
 * stored the calm colours and the screen by then; without a screen Update does nothing. StopPulse
 * restores the look from warning_, so that flag decides which colour the pill returns to.
 */
#include "game/play/CountdownWarning.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/LevelScreen.h"

namespace game {
namespace {

constexpr eng::Color kWarningColour{1.0f, 0.541f, 0.396f, 1};  // coral
constexpr eng::Color kWarningTextColour{1, 1, 1, 1};
constexpr eng::Color kWarningDeepColour{0.914f, 0.416f, 0.282f, 1};  // coral, pressed
constexpr float kPulseScale = 1.12f;
constexpr float kPulseHalfSeconds = 0.45f;

}  // namespace

void CountdownWarning::Start() {
    screen_ = gameObject().GetComponentInParent<LevelScreen>();
    if (auto image = GetComponent<eng::Image>()) {
        calmColour_ = image->color();
    }
    if (auto label = gameObject().FindChild("Text")) {
        if (auto text = label->GetComponent<eng::Text>()) {
            calmTextColour_ = text->color();
        }
    }
}

// The cast drops any fraction. Below kStartSeconds a stored 29 is shown as 30, so the warning
// begins there, and a stored 9 shows as 10, the first second that ticks.
int CountdownWarning::ShownSeconds(const LevelScreen& screen) {
    const int stored = static_cast<int>(screen.CountDownTime);
    return stored >= static_cast<int>(LevelScreen::kStartSeconds) ? stored : stored + 1;
}

void CountdownWarning::Update() {
    if (!screen_) {
        return;
    }
    const LevelScreen& screen = screen_.Get();
    const int shown = ShownSeconds(screen);
    const bool running = screen.enabled() && !screen.won();
    SetWarning(running && shown <= kWarnSeconds && shown >= 0);
    if (!running) {
        StopPulse();
    }
    // Update can run many times within a second; comparing with the last shown value ticks once
    // per change. Zero still warns but does not tick.
    if (running && shown != lastShown_ && shown >= 1 && shown <= kTickSeconds) {
        Tick();
    }
    lastShown_ = shown;
}

void CountdownWarning::OnDisable() {
    StopPulse();
}

void CountdownWarning::SetWarning(bool on) {
    if (on == warning_) {
        return;
    }
    // Set before StopPulse below, which reads it to pick the pill's colour.
    warning_ = on;
    if (auto image = GetComponent<eng::Image>()) {
        image->SetColor(on ? kWarningColour : calmColour_);
    }
    if (auto label = gameObject().FindChild("Text")) {
        if (auto text = label->GetComponent<eng::Text>()) {
            text->SetColor(on ? kWarningTextColour : calmTextColour_);
        }
    }
    if (auto icon = gameObject().FindChild("Icon")) {
        if (auto image = icon->GetComponent<eng::Image>()) {
            image->SetColor(on ? kWarningTextColour : calmTextColour_);
        }
    }
    if (on) {
        StartPulse();
    } else {
        StopPulse();
    }
}

void CountdownWarning::StartPulse() {
    if (pulse_.IsActive() || world().TryService<eng::TweenSystem>() == nullptr) {
        return;
    }
    const auto label = gameObject().FindChild("Text");
    const auto image = GetComponent<eng::Image>();
    if (!label || !image) {
        return;
    }
    // The digits swell and the pill deepens; the pill keeps its size, as a sliced picture
    // scaled by a fraction shows its seams.
    const auto digits = label->transform().SelfRef<eng::Transform>();
    auto colour = [image](eng::Color to) {
        return eng::TweenColor(
                   eng::Ref<eng::Component>(image), [image] { return image->color(); },
                   [image](eng::Color c) { image->SetColor(c); }, to, kPulseHalfSeconds)
            .SetEase(eng::Ease::InOutQuad);
    };
    // Join runs beside the Append before it: 0.45 seconds out to 1.12 and the deep colour, 0.45
    // back, so one loop takes 0.9 seconds.
    pulse_ =
        eng::MakeSequence(world())
            .Append(eng::TweenScale(digits, kPulseScale, kPulseHalfSeconds)
                        .SetEase(eng::Ease::InOutQuad))
            .Join(colour(kWarningDeepColour))
            .Append(eng::TweenScale(digits, 1.0f, kPulseHalfSeconds).SetEase(eng::Ease::InOutQuad))
            .Join(colour(kWarningColour));
    pulse_.SetLoops(-1);
}

// Killing the tween can leave the digits and colour partway, so both are put back here. A
// destroyed object only has its tween ended.
void CountdownWarning::StopPulse() {
    if (pulse_.IsActive()) {
        pulse_.Kill();
    }
    pulse_ = {};
    if (gameObject().IsDestroyed()) {
        return;
    }
    if (const auto label = gameObject().FindChild("Text")) {
        label->transform().SetLocalScale({1, 1, 1});
    }
    if (auto image = GetComponent<eng::Image>()) {
        image->SetColor(warning_ ? kWarningColour : calmColour_);
    }
}

void CountdownWarning::Tick() {
    // Counted even when there is no audio service or clip.
    ++ticks_;
    auto* audio = world().TryService<eng::AudioBackend>();
    if (audio != nullptr && tick) {
        audio->Play(tick, false, tickVolume);
    }
}

}  // namespace game
