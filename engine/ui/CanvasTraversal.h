#pragma once

#include <vector>

#include "engine/ui/UiDrawItem.h"

namespace eng {

class World;

// Walks the scene's active canvases into the drawing order: depth-first tree order within a
// canvas; canvases that override sorting, and root canvases, as separate batches ordered by
// their sorting order (ties keep tree order).
class CanvasTraversal {
  public:
    static std::vector<UiDrawItem> Collect(World& world);
};

}  // namespace eng
