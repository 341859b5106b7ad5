#pragma once

#include <array>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/Renderer.h"

namespace eng {

// Where a drawn text block of `blockWidth` × `blockHeight` local units lands on the screen: placed
// inside the command's rectangle by its alignment, then through its transform. Corners are
// upper-left, upper-right, lower-right, lower-left. Upright text is moved onto whole pixels, so
// each glyph pixel covers one screen pixel. Every back end places text this way, so it sits alike.
// Header only: the back ends use the drawing interface without linking the interface toolkit.
inline std::array<Vec2, 4> TextBlockCorners(const DrawCommand& command, float blockWidth,
                                            float blockHeight) {
    const TextStyle& style = command.style;
    const Rect& r = command.rect;
    float left = r.x;
    if (style.alignH == TextAlignH::Center) {
        left = r.x + (r.width - blockWidth) / 2;
    } else if (style.alignH == TextAlignH::Right) {
        left = r.x + r.width - blockWidth;
    }
    float top = r.y + r.height;
    if (style.alignV == TextAlignV::Middle) {
        top = r.y + (r.height + blockHeight) / 2;
    } else if (style.alignV == TextAlignV::Bottom) {
        top = r.y + blockHeight;
    }
    const Affine2D& m = command.transform;
    std::array<Vec2, 4> corners = {m.Apply({left, top, 0}).xy(),
                                   m.Apply({left + blockWidth, top, 0}).xy(),
                                   m.Apply({left + blockWidth, top - blockHeight, 0}).xy(),
                                   m.Apply({left, top - blockHeight, 0}).xy()};
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        const Vec2 shift{std::round(corners[0].x) - corners[0].x,
                         std::round(corners[0].y) - corners[0].y};
        for (Vec2& corner : corners) {
            corner = corner + shift;
        }
    }
    return corners;
}

}  // namespace eng
