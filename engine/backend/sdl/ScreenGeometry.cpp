/*
 * Converts between window units and screen pixels by the ratio of the two sizes, flipping y on the
 * way.
 */
#include "engine/backend/sdl/ScreenGeometry.h"

#include <cmath>

namespace eng {

// 1600 pixels over 800 units give 2; a window without width gives 1 instead of a division by zero.
float ScreenGeometry::ScaleX() const {
    return windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1;
}

float ScreenGeometry::ScaleY() const {
    return windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight)
                            : 1;
}

Vec2 ScreenGeometry::WindowToScreen(float x, float y) const {
    return {x * ScaleX(), static_cast<float>(pixelHeight - 1) - y * ScaleY()};
}

Vec2 ScreenGeometry::NormalizedToScreen(float x, float y) const {
    return {x * static_cast<float>(pixelWidth), (1 - y) * static_cast<float>(pixelHeight)};
}

PixelRect ScreenGeometry::ScreenToWindow(const Rect& rect) const {
    // The upper edge is y + height, as y runs up: in 600 pixels, y 100 and height 50 give 450,
    // which is window y 225 at scale 2.
    const float top = static_cast<float>(pixelHeight) - (rect.y + rect.height);
    return {static_cast<int>(std::lround(rect.x / ScaleX())),
            static_cast<int>(std::lround(top / ScaleY())),
            static_cast<int>(std::lround(rect.width / ScaleX())),
            static_cast<int>(std::lround(rect.height / ScaleY()))};
}

}  // namespace eng
