/*
 * Rasterises signed-distance shapes into an Image. Fill and Outline both end in Paint, which
 * visits the pixels near the shape, measures the distance at each pixel centre and blends by
 * coverage. Drawing units have y up while image rows run down, so conversions flip y.
 */
#include "tools/raster/Canvas.h"

#include <cmath>

namespace raster {

Canvas::Canvas(double width, double height, double pixelsPerUnit, Vec2 lowerLeft)
    : image_(static_cast<int>(std::lround(width * pixelsPerUnit)),
             static_cast<int>(std::lround(height * pixelsPerUnit))),
      scale_(pixelsPerUnit),
      lowerLeft_(lowerLeft),
      height_(height) {}

Vec2 Canvas::UnitAt(int px, int py) const {
    // The half pixel samples the centre: at height 2 and 10 pixels per unit, row 0 lies at y =
    // 1.95.
    return {lowerLeft_.x + (px + 0.5) / scale_, lowerLeft_.y + height_ - (py + 0.5) / scale_};
}

void Canvas::Paint(const Shape& shape, const std::function<Rgba(Vec2)>& colourAt, double softness) {
    const Bounds box = shape.Box().Grown(softness / scale_ + 1.0 / scale_);
    const int x0 = std::max(0, static_cast<int>(std::floor((box.minX - lowerLeft_.x) * scale_)));
    const int x1 = std::min(image_.Width() - 1,
                            static_cast<int>(std::ceil((box.maxX - lowerLeft_.x) * scale_)));
    const int y0 =
        std::max(0, static_cast<int>(std::floor((lowerLeft_.y + height_ - box.maxY) * scale_)));
    const int y1 =
        std::min(image_.Height() - 1,
                 static_cast<int>(std::ceil((lowerLeft_.y + height_ - box.minY) * scale_)));
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const Vec2 p = UnitAt(px, py);
            const double d = shape(p) * scale_;
            // The edge itself gets 0.5, fading over `softness` pixels in total: d = 1 with
            // softness 4 gives 0.25. Softness must be above 0.
            const double coverage = std::clamp(0.5 - d / softness, 0.0, 1.0);
            if (coverage > 0.0) {
                image_.Blend(px, py, colourAt(p), static_cast<float>(coverage));
            }
        }
    }
}

void Canvas::Fill(const Shape& shape, Rgba colour, double softness) {
    Paint(
        shape, [colour](Vec2) { return colour; }, softness);
}

void Canvas::Outline(const Shape& shape, double width, Rgba colour) {
    const double half = width / 2;
    // Taking the absolute distance centres the line on the edge, half inside and half outside.
    const Shape band([shape, half](Vec2 p) { return std::abs(shape(p)) - half; },
                     shape.Box().Grown(half));
    Fill(band, colour);
}

}  // namespace raster
