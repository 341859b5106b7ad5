#pragma once

#include <functional>
#include <vector>

#include "tools/raster/Vec2.h"

namespace raster {

// A filled region given by its signed distance (drawing units; negative inside) and a box that
// holds all of it. Distances need only be exact near the edge, where they decide coverage.
class Shape {
  public:
    using Distance = std::function<double(Vec2)>;

    Shape(Distance distance, Bounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    static Shape Circle(Vec2 centre, double radius);
    static Shape Ellipse(Vec2 centre, double radiusX, double radiusY);
    static Shape RoundRect(Vec2 centre, double halfWidth, double halfHeight, double radius);
    // A line from a to b with round ends, `radius` thick on each side.
    static Shape Capsule(Vec2 a, Vec2 b, double radius);
    // A chain of capsules through the points.
    static Shape Polyline(const std::vector<Vec2>& points, double radius);
    static Shape Polygon(std::vector<Vec2> points);
    // Points on a circular arc from `fromDegrees` to `toDegrees` (anticlockwise from +x).
    static std::vector<Vec2> ArcPoints(Vec2 centre, double radius, double fromDegrees,
                                       double toDegrees, int steps = 12);

    double operator()(Vec2 p) const { return distance_(p); }
    const Bounds& Box() const { return bounds_; }

    Shape Grown(double by) const;
    Shape Moved(Vec2 by) const;
    // Turned anticlockwise about a point.
    Shape Turned(double degrees, Vec2 about) const;
    // Scaled about a point (distances scale with the smaller factor).
    Shape Scaled(double sx, double sy, Vec2 about) const;
    Shape United(const Shape& other) const;
    Shape Intersected(const Shape& other) const;
    Shape Without(const Shape& other) const;
    // The same shape read from a grid of precomputed distances (`step` units apart): much
    // faster to draw many times. Points off the grid use the exact distance.
    Shape Sampled(double step, double margin) const;
    // A tube along the points whose radius runs from `startRadius` to `endRadius`.
    static Shape Tapered(const std::vector<Vec2>& points, double startRadius, double endRadius);

  private:
    Distance distance_;
    Bounds bounds_;
};

}  // namespace raster
