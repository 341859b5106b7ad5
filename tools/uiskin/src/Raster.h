#pragma once

// The shared drawing primitives (shapes with coverage anti-aliasing, premultiplied pictures)
// that this tool paints with.
#include "tools/raster/Canvas.h"
#include "tools/raster/Image.h"
#include "tools/raster/Rgba.h"
#include "tools/raster/Shape.h"
#include "tools/raster/Vec2.h"

namespace uiskin {
using namespace raster;
}  // namespace uiskin
