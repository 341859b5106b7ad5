#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Mesh.h"

namespace game {

// Small helpers offered to any caller.
class Extension {
  public:
    // Paints every vertex of the mesh in one colour (one new colour array a call).
    static void ChangeVertexColor(eng::Mesh& mesh, eng::Color color);
};

}  // namespace game
