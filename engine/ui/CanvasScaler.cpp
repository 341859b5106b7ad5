/*
 * Turns a screen size into a canvas scale factor, falling back to 1 when either size has a side of
 * zero or less.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return 1;
    }
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    // Width ratio 2, height ratio 0.5 and match 0.5 give exp2(1 + (-1 - 1) * 0.5) = 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace eng
