/*
 * Passes clicks on to the listeners while the button is live and interactable, and moves the drawn
 * press scale towards its target at a steady speed.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng {
namespace {
// Seconds for the whole way down (or back up).
constexpr double kFeedbackSeconds = 0.08;
}  // namespace

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsLive() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::Update() {
    Selectable::Update();
    const float target = isPressed() && IsInteractable() ? pressScale_ : 1.0f;
    const float span = std::abs(1.0f - pressScale_);
    // With a press scale of 1 the step would be 0 and a half-finished shrink would never grow
    // back, so the scale snaps.
    if (span == 0) {
        feedbackScale_ = target;
        return;
    }
    // At a press scale of 0.92, a 1/60 s frame steps 0.08 * 0.0167 / 0.08, about 0.0167; the whole
    // way takes five frames, the last one clamped at the target.
    const float step = static_cast<float>(span * world().deltaTime() / kFeedbackSeconds);
    feedbackScale_ = feedbackScale_ < target ? std::min(target, feedbackScale_ + step)
                                             : std::max(target, feedbackScale_ - step);
}

}  // namespace eng
