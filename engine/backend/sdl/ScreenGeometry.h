#pragma once

#include "engine/backend/sdl/ClipRegion.h"
#include "engine/core/Math.h"

namespace eng {

// How a window's coordinates (top-left origin, y down, in the window system's units) relate to
// the screen pixels the game works in (lower-left origin, y up). On high-density displays a
// window unit covers more than one pixel.
struct ScreenGeometry {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;

    // A window position (the mouse) in screen pixels; the top pixel row is pixelHeight - 1.
    Vec2 WindowToScreen(float x, float y) const;
    // A position given as 0..1 of the window (a finger) in screen pixels.
    Vec2 NormalizedToScreen(float x, float y) const;
    // A screen rectangle (pixels, y up) in window coordinates: where the IME places its box.
    PixelRect ScreenToWindow(const Rect& rect) const;

  private:
    float ScaleX() const;
    float ScaleY() const;
};

}  // namespace eng
