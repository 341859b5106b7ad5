/*
 * Turns mask and hole rectangles into the pixel rectangles a draw command may touch. From first
 * narrows the frame to the overlap of the masks, then cuts each hole out of the pieces left so
 * far, which keeps the pieces disjoint. ToPixels brings y-up screen rectangles into top-left pixel
 * coordinates before any of this arithmetic.
 */
#include "engine/backend/sdl/ClipRegion.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Edges are rounded to the nearest pixel boundary, so neighbouring masks share edges exactly.
PixelRect ToPixels(const Rect& r, int frameHeight) {
    const int left = static_cast<int>(std::lround(r.x));
    // The far edge is rounded, not the width: x 0.4 with width 1.2 gives edges 0 and 2, while
    // rounding the width alone would give 1.
    const int right = static_cast<int>(std::lround(r.x + r.width));
    const int bottom = static_cast<int>(std::lround(r.y));
    const int top = static_cast<int>(std::lround(r.y + r.height));
    // In a frame 100 high, a rectangle from y 10 up to 30 becomes y 70 with height 20.
    return {left, frameHeight - top, right - left, top - bottom};
}

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// `area` without `hole`: the bands above and below the hole at full width, then the pieces left
// and right of it.
void Subtract(PixelRect area, PixelRect hole, std::vector<PixelRect>& out) {
    const PixelRect cut = Intersect(area, hole);
    if (cut.Empty()) {
        out.push_back(area);
        return;
    }
    // A 10x10 area with a 2x2 cut at (4, 4) gives two 10x4 bands and two 4x2 side pieces: 96
    // pixels, the area less the cut.
    const PixelRect pieces[] = {
        {area.x, area.y, area.width, cut.y - area.y},
        {area.x, cut.y + cut.height, area.width, area.y + area.height - (cut.y + cut.height)},
        {area.x, cut.y, cut.x - area.x, cut.height},
        {cut.x + cut.width, cut.y, area.x + area.width - (cut.x + cut.width), cut.height},
    };
    for (const PixelRect& piece : pieces) {
        if (!piece.Empty()) {
            out.push_back(piece);
        }
    }
}

}  // namespace

ClipRegion ClipRegion::From(std::span<const ScreenClip> clips, int frameWidth, int frameHeight) {
    ClipRegion region;
    if (clips.empty()) {
        return region;
    }
    // Set before the early return below, because clipped with no rectangles means draw nothing,
    // while unclipped means draw everywhere.
    region.clipped = true;
    PixelRect inside{0, 0, frameWidth, frameHeight};
    for (const ScreenClip& clip : clips) {
        if (!clip.outside) {
            inside = Intersect(inside, ToPixels(clip.rect, frameHeight));
        }
    }
    if (inside.Empty()) {
        return region;
    }
    region.rects.push_back(inside);
    for (const ScreenClip& clip : clips) {
        if (!clip.outside) {
            continue;
        }
        std::vector<PixelRect> remaining;
        for (const PixelRect& area : region.rects) {
            Subtract(area, ToPixels(clip.rect, frameHeight), remaining);
        }
        region.rects = std::move(remaining);
    }
    return region;
}

}  // namespace eng
