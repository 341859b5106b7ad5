#pragma once

#include <functional>

#include "tools/raster/Image.h"
#include "tools/raster/Shape.h"

namespace raster {

// Draws shapes in drawing units (y up) onto a picture of a fixed number of pixels per unit,
// with coverage anti-aliasing.
class Canvas {
  public:
    // A picture of width × height units whose lower-left corner is at `lowerLeft`.
    Canvas(double width, double height, double pixelsPerUnit, Vec2 lowerLeft = {0, 0});

    // `softness` widens the anti-aliased edge (in pixels); large values give soft shadows.
    void Fill(const Shape& shape, Rgba colour, double softness = 1.0);
    // Fills with a colour that depends on the point.
    void Paint(const Shape& shape, const std::function<Rgba(Vec2)>& colourAt,
               double softness = 1.0);
    // A line of the given width along the edge of the shape.
    void Outline(const Shape& shape, double width, Rgba colour);

    const Image& Picture() const { return image_; }
    Image& Picture() { return image_; }
    double PixelsPerUnit() const { return scale_; }

  private:
    Vec2 UnitAt(int px, int py) const;

    Image image_;
    double scale_;
    Vec2 lowerLeft_;
    double height_;
};

}  // namespace raster
