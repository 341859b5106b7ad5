/*
 * Keeps two pointer flags and picks one of three tints for the target graphic from them and the
 * interactable state. The pointer handlers change the flags and retint at once. Update retints
 * too, so a change made by a setter or by a canvas group above shows without a pointer event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    // Goes from this object upwards, so the nearest group decides first. An enabled group that
    // blocks gives false even if it also ignores its parents; one that only ignores them gives
    // true before a blocking group further up is reached.
    for (Ref<GameObject> node = gameObjectRef(); node; node = node->parent()) {
        for (const auto& group : node->GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable()) {
                return false;
            }
            if (group->enabled() && group->ignoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
    ApplyTint();
}

void Selectable::Update() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Both flags are dropped so that a press does not outlast being disabled.
    pointerDown_ = false;
    pointerInside_ = false;
    if (targetGraphic_) {
        targetGraphic_->SetTint(Color::White());
    }
}

void Selectable::ApplyTint() {
    if (transition_ != Transition::ColorTint || !targetGraphic_) {
        return;
    }
    if (!IsInteractable()) {
        targetGraphic_->SetTint(disabledColor_);
    } else if (isPressed()) {
        targetGraphic_->SetTint(pressedColor_);
    } else {
        targetGraphic_->SetTint(normalColor_);
    }
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    pointerDown_ = true;
    // A press counts as inside, so isPressed() holds even when no enter event came first.
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    ApplyTint();
}

}  // namespace eng
