#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"

namespace eng {

// Where a ray met a collider: the distance along the ray (0 when it started inside) and the
// world point.
struct RaycastHit2D {
    Ref<BoxCollider2D> collider;
    float distance = 0;
    Vec2 point;
};

}  // namespace eng
