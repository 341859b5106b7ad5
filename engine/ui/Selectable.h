#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/NamedEnum.h"

namespace eng {

class Graphic;

// The base of controls that take touches: interactable or not (canvas groups above can also
// switch it off), pressed while a pointer is down on it and over it, and a colour tint of its
// target graphic for the normal, pressed and disabled states.
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself and under no canvas group that switches interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    Ref<Graphic> targetGraphic() const { return targetGraphic_; }
    void SetTargetGraphic(Ref<Graphic> graphic) { targetGraphic_ = std::move(graphic); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  protected:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
    Color normalColor_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};

  private:
    void ApplyTint();

    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

template <>
struct EnumNames<Selectable::Transition> {
    static constexpr std::array values{std::pair{"None", Selectable::Transition::None},
                                       std::pair{"ColorTint", Selectable::Transition::ColorTint}};
};

template <class B>
void Selectable::Describe(TypeBuilder<B>& type) {
    type.Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Field("normalColor", &Selectable::normalColor_)
        .Field("pressedColor", &Selectable::pressedColor_)
        .Field("disabledColor", &Selectable::disabledColor_);
}

}  // namespace eng
