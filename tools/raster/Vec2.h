/*
 * Gives the drawing code its 2D arithmetic: points and boxes are plain values whose operations
 * return a new value and leave the operands unchanged.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace raster {

// A point or direction in drawing units, y up.
struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

inline double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
// Positive degrees turn anticlockwise because y points up: (1, 0) turned by 90 gives (0, 1), apart
// from rounding.
inline Vec2 Rotated(Vec2 v, double degrees) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// An axis-aligned box in drawing units.
struct Bounds {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    static Bounds Around(Vec2 centre, double halfWidth, double halfHeight) {
        return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
                centre.y + halfHeight};
    }
    // A negative amount shrinks the box; more than half its width puts minX beyond maxX.
    Bounds Grown(double by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
    Bounds United(const Bounds& o) const {
        return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX),
                std::max(maxY, o.maxY)};
    }
    // Boxes that don't overlap give a minimum above the maximum: 0..2 with 5..8 across gives minX
    // 5 and maxX 2.
    Bounds Intersected(const Bounds& o) const {
        return {std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX),
                std::min(maxY, o.maxY)};
    }
};

}  // namespace raster
