#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace eng {

// Put next to a Canvas: the graphics that belong to that canvas (it is the nearest canvas above
// them) take pointer hits while this is live. A canvas without one shows but is not hit.
class GraphicRaycaster : public Behaviour {
  public:
    std::string_view TypeName() const override { return "GraphicRaycaster"; }
};

}  // namespace eng
