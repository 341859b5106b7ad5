#pragma once

#include <string>

#include "tools/levelgen/src/Raster.h"

namespace levelgen {

// Plain ASCII captions in a small built-in bitmap font.
class PixelFont {
  public:
    // Draws text with its top-left corner at (x, y); `scale` pixels per font pixel.
    static void Draw(Image& image, const std::string& text, int x, int y, int scale, Rgba colour);
    static int Width(const std::string& text, int scale);
    static int Height(int scale) { return 7 * scale; }
};

}  // namespace levelgen
