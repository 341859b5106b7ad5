#pragma once

#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A control that calls its click listeners on a tap: press and release on it without a drag in
// between, while it is interactable. As feedback on every touch it shows the pressed tint and
// shrinks a little about its pivot while pressed, growing back after. The shrink is only drawn:
// its transform's scale stays what the game set.
class Button : public Selectable, public PointerClickHandler {
  public:
    std::string_view TypeName() const override { return "Button"; }

    UiEvent onClick;

    // The drawn scale of the press feedback: 1 at rest, down to `pressScale` while pressed.
    float feedbackScale() const { return feedbackScale_; }
    float pressScale() const { return pressScale_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void ReleaseCallbacks() override { onClick.Clear(); }

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        Selectable::Describe(type);
        type.Field("onClick", &Button::onClick).Field("pressScale", &Button::pressScale_);
    }

  private:
    float pressScale_ = 0.92f;
    float feedbackScale_ = 1;
};

}  // namespace eng
