#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Graphic;

// One hit of a user-interface ray cast: the graphic under a screen point and its object.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vec2 screenPosition;
    // Place in the common drawing order (higher is drawn later, so nearer the top).
    int depth = -1;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What a pointer handler is told. Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;  // movement since the previous frame
    Vec2 pressPosition;
    // The topmost object under the pointer now (at release: where it was released), and at press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (nearest press or click handler), the object hit at press,
    // the object that takes the drag (nearest drag handler) and the object the pointer is over.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    // Every object that has been told the pointer entered it, innermost first.
    std::vector<Ref<GameObject>> hovered;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

}  // namespace eng
