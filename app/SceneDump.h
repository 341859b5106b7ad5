#pragma once

#include "engine/core/Json.h"

namespace eng {
class World;
}

namespace app {

// The object tree as JSON: {"objects": [...]} with, per object, name, path, active (in the
// hierarchy), the world rectangle [x, y, w, h] in screen pixels, the component type names and the
// children, plus "text", "sprite", "value" and "enabled" where the object has them.
eng::Json DumpScene(eng::World& world);

}  // namespace app
