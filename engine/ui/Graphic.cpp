/*
 * Keeps the canvas alpha as a multiplier beside the graphic's colour and fades it over time:
 * CrossFadeAlpha records a fade and registers it with UiSystem, AdvanceFade moves it on, and
 * drawColor applies the result.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Graphic::CrossFadeAlpha(float alpha, float duration, bool /*ignoreTimeScale*/) {
    UiSystem* ui = world().TryService<UiSystem>();
    if (duration <= 0 || !IsLive() || ui == nullptr) {
        SetCanvasAlpha(alpha);
        return;
    }
    // The fade starts from the present alpha, so a call during a running fade replaces it without
    // a jump.
    fade_ = {true, canvasAlpha_, alpha, duration, 0};
    ui->TrackFade(*this);
}

void Graphic::SetCanvasAlpha(float alpha) {
    // Otherwise a running fade would overwrite the new value at its next step.
    fade_.active = false;
    canvasAlpha_ = alpha;
}

void Graphic::AdvanceFade(double seconds) {
    if (!fade_.active || !IsLive()) {
        return;
    }
    fade_.elapsed += seconds;
    // A little slack so that 120 frames of 1/60 s finish a 2 s fade.
    const double t = fade_.elapsed >= fade_.duration - 1e-9
                         ? 1.0
                         : std::clamp(fade_.elapsed / fade_.duration, 0.0, 1.0);
    // From 1 to 0 over 2 s, 0.5 s elapsed gives t = 0.25 and an alpha of 0.75.
    canvasAlpha_ = fade_.from + static_cast<float>(t) * (fade_.to - fade_.from);
    if (t >= 1) {
        fade_.active = false;
    }
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Color Graphic::drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * canvasAlpha_};
}

bool Graphic::RaycastContains(Vec2 localPoint, const Rect& localRect) const {
    return localRect.Contains(localPoint);
}

}  // namespace eng
