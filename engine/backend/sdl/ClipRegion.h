#pragma once

#include <span>
#include <vector>

#include "engine/ui/Renderer.h"

namespace eng {

// A rectangle of whole pixels in the frame, top-left origin, y down (as SDL clips).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(PixelRect, PixelRect) = default;
};

// Where a command may draw: everywhere (no clips), or the union of disjoint rectangles left of
// the frame inside every mask and outside every hole. Holes are cut out as up to four
// rectangles around each one, so a renderer without a stencil draws them as clip rectangles.
struct ClipRegion {
    bool clipped = false;
    std::vector<PixelRect> rects;

    bool DrawsNothing() const { return clipped && rects.empty(); }

    // Clip rectangles are screen pixels, y up, in a frame of the given size.
    static ClipRegion From(std::span<const ScreenClip> clips, int frameWidth, int frameHeight);
};

}  // namespace eng
