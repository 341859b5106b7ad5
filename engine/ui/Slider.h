#pragma once

#include <string_view>

#include "engine/ui/ListenerList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

// A value between minValue and maxValue shown by a fill rect (its anchors follow the value, or
// its fill amount when it is a filled image) and an optional handle. A press or a drag on it
// sets the value from the pointer while it is interactable.
class Slider : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    std::string_view TypeName() const override { return "Slider"; }

    ListenerList<float> onValueChanged;
    void ReleaseCallbacks() override { onValueChanged.RemoveAllListeners(); }

    float value() const;
    // Clamped (and rounded with wholeNumbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float minValue, float maxValue);

    Ref<RectTransform> fillRect() const { return fillRect_; }
    Ref<RectTransform> handleRect() const { return handleRect_; }

    void Awake() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPoint);

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::array values{std::pair{"LeftToRight", Slider::Direction::LeftToRight},
                                       std::pair{"RightToLeft", Slider::Direction::RightToLeft},
                                       std::pair{"BottomToTop", Slider::Direction::BottomToTop},
                                       std::pair{"TopToBottom", Slider::Direction::TopToBottom}};
};

template <class B>
void Slider::Describe(TypeBuilder<B>& type) {
    Selectable::Describe(type);
    type.Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Field("direction", &Slider::direction_)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_);
}

}  // namespace eng
