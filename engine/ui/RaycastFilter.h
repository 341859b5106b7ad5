#pragma once

#include "engine/core/Math.h"

namespace eng {

// A component that can refuse user-interface hits on its object and the objects below it: a hit
// counts only when every live filter on the hit object and its ancestors accepts the point.
class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

}  // namespace eng
