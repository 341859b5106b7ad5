/*
 * Turns pointer positions into a value, and the value into anchors or a fill amount. A press or
 * drag runs through SetFromPointer, SetNormalizedValue and SetValue to Set, which clamps, stores,
 * redraws and then notifies. Reversed directions are flipped once on the way in and once when
 * drawn, so value_ itself does not depend on the direction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace eng {

float Slider::Clamp(float v) const {
    // The range may run downwards, as from 10 to 0, but std::clamp needs the lower bound first.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    // Compared after clamping, so dragging on past an end, where the value stays the same, does
    // not notify again.
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    if (changed && notify) {
        // Listeners run last, when the value and the visuals already agree.
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as 0 instead.
    if (maxValue_ == minValue_) {
        return 0;
    }
    // Also works for a downward range: from 10 to 0, a value of 7 gives (7 - 10) / (0 - 10) = 0.3.
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    // The old value is fitted into the new range: 8 in a new range of 0 to 5 becomes 5, and
    // listeners hear of it.
    Set(value_, true);
}

void Slider::Awake() {
    Selectable::Awake();
    // A value loaded from a template is brought into range here without notifying.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (fillRect_) {
        // Starts as the parent's full area; one edge then moves along the slider. At n = 0.3 the
        // fill spans 0 to 0.3, or 0.7 to 1 when reversed. A filled image keeps the full area and
        // is cut by its fill amount.
        Vec2 anchorMin{0, 0};
        Vec2 anchorMax{1, 1};
        const Ref<GameObject> fillObject = fillRect_->gameObjectRef();
        const auto image = fillObject->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reversed) {
            (vertical ? anchorMin.y : anchorMin.x) = 1 - n;
        } else {
            (vertical ? anchorMax.y : anchorMax.x) = n;
        }
        fillRect_->SetAnchorMin(anchorMin);
        fillRect_->SetAnchorMax(anchorMax);
    }
    if (handleRect_) {
        const float at = reversed ? 1 - n : n;
        // Both anchors share one position along the slider, so the value moves the handle without
        // stretching it; across the slider they span the parent.
        handleRect_->SetAnchorMin(vertical ? Vec2{0, at} : Vec2{at, 0});
        handleRect_->SetAnchorMax(vertical ? Vec2{1, at} : Vec2{at, 1});
    }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    if (!IsInteractable()) {
        return;
    }
    // The area the value spans: the fill's parent, else the slider itself.
    const RectTransform* area = nullptr;
    if (fillRect_) {
        // The fill's anchors are fractions of its parent, so measuring the pointer there puts the
        // fill's edge under it.
        if (const auto parent = fillRect_->gameObject().parent()) {
            area = dynamic_cast<const RectTransform*>(&parent->transform());
        }
    }
    if (area == nullptr) {
        area = dynamic_cast<const RectTransform*>(&transform());
    }
    if (area == nullptr) {
        return;
    }
    const Rect r = area->rect();
    const Vec2 local = area->ScreenToLocalPoint(screenPoint);
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float span = vertical ? r.height : r.width;
    if (span <= 0) {
        return;
    }
    // The rect's own corner is taken off first: with x = -50 and width 200, a local x of 10 gives
    // 60 / 200 = 0.3.
    float n = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    SetFromPointer(eventData.position);
}

}  // namespace eng
