/*
 * Describes shapes as functions giving the signed distance from a point to the edge, negative
 * inside, each paired with a bounding box. The factories build basic forms, and the other methods
 * wrap existing distance functions in new ones, so a combined shape is a chain of calls evaluated
 * for each queried point. Boxes must enclose the shape because Canvas looks only near them. Some
 * distances are approximate away from the edge, which affects soft edges and grown shapes.
 */
#include "tools/raster/Shape.h"

#include <cmath>
#include <memory>

namespace raster {
namespace {

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const double lengthSquared = Dot(ba, ba);
    // h is the nearest position along the segment, 0 at a and 1 at b; clamping makes the ends
    // round. A segment of no length falls back to the distance from a.
    const double h = lengthSquared > 0 ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0, 1.0) : 0.0;
    return Length(pa - ba * h);
}

Bounds PointBounds(const std::vector<Vec2>& points) {
    // Starts from the first point, so the list must not be empty.
    Bounds box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Vec2 p : points) {
        box = box.United({p.x, p.y, p.x, p.y});
    }
    return box;
}

}  // namespace

Shape Shape::Circle(Vec2 centre, double radius) {
    return Shape([=](Vec2 p) { return Length(p - centre) - radius; },
                 Bounds::Around(centre, radius, radius));
}

Shape Shape::Ellipse(Vec2 centre, double radiusX, double radiusY) {
    return Shape(
        [=](Vec2 p) {
            const Vec2 q = p - centre;
            // k0 is 1 on the edge, and dividing by the gradient term k1 turns it into an
            // approximate distance. With radii 2 and 1, point (4, 0) gives k0 = 2, k1 = 1 and a
            // distance of 2.
            const double k0 = std::hypot(q.x / radiusX, q.y / radiusY);
            const double k1 = std::hypot(q.x / (radiusX * radiusX), q.y / (radiusY * radiusY));
            // At the centre both terms vanish; the depth there is the smaller radius.
            if (k1 < 1e-12) {
                return -std::min(radiusX, radiusY);
            }
            return k0 * (k0 - 1.0) / k1;
        },
        Bounds::Around(centre, radiusX, radiusY));
}

Shape Shape::RoundRect(Vec2 centre, double halfWidth, double halfHeight, double radius) {
    // A larger radius would make the inner rectangle negative in size; at the limit the short
    // sides become half circles.
    radius = std::min({radius, halfWidth, halfHeight});
    return Shape(
        [=](Vec2 p) {
            // Measures from the inner rectangle, then takes off the radius. With half sizes 3 and
            // 2 and radius 1, a point 4 to the right has qx = 2, qy = -1 and distance 1; the
            // centre gives -2.
            const double qx = std::abs(p.x - centre.x) - (halfWidth - radius);
            const double qy = std::abs(p.y - centre.y) - (halfHeight - radius);
            const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
            return outside + std::min(std::max(qx, qy), 0.0) - radius;
        },
        Bounds::Around(centre, halfWidth, halfHeight));
}

Shape Shape::Capsule(Vec2 a, Vec2 b, double radius) {
    return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - radius; },
                 PointBounds({a, b}).Grown(radius));
}

Shape Shape::Polyline(const std::vector<Vec2>& points, double radius) {
    return Shape(
        [=](Vec2 p) {
            // Starting from the first point makes a single-point line a circle.
            double best = Length(p - points.front());
            for (std::size_t i = 1; i < points.size(); ++i) {
                best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
            }
            return best - radius;
        },
        PointBounds(points).Grown(radius));
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    // The box has to be taken before the points are moved into the function.
    const Bounds box = PointBounds(points);
    return Shape(
        [points = std::move(points)](Vec2 p) {
            // Squared distances are compared, so one square root at the end is enough.
            double best = Dot(p - points[0], p - points[0]);
            double sign = 1.0;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
                const Vec2 e = points[j] - points[i];
                const Vec2 w = p - points[i];
                const double h = std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
                const Vec2 b = w - e * h;
                best = std::min(best, Dot(b, b));
                // Counts edges crossed to one side of the point: an odd number means inside,
                // whichever way the points run. An edge includes its lower end but not its upper
                // one, so a corner shared by two edges isn't counted twice.
                const bool c1 = p.y >= points[i].y;
                const bool c2 = p.y < points[j].y;
                const bool c3 = e.x * w.y > e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                    sign = -sign;
                }
            }
            return sign * std::sqrt(best);
        },
        box);
}

std::vector<Vec2> Shape::ArcPoints(Vec2 centre, double radius, double fromDegrees, double toDegrees,
                                   int steps) {
    std::vector<Vec2> points;
    // Both ends are included, giving steps + 1 points: 0 to 90 degrees in 2 steps yields 0, 45 and
    // 90. Steps must be at least 1.
    for (int i = 0; i <= steps; ++i) {
        const double a =
            (fromDegrees + (toDegrees - fromDegrees) * i / steps) * 3.14159265358979323846 / 180.0;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

Shape Shape::Grown(double by) const {
    return Shape([d = distance_, by](Vec2 p) { return d(p) - by; }, bounds_.Grown(by));
}

Shape Shape::Moved(Vec2 by) const {
    // A moved shape is the old one asked at the point moved back; Turned and Scaled undo their
    // change in the same way.
    return Shape(
        [d = distance_, by](Vec2 p) { return d(p - by); },
        {bounds_.minX + by.x, bounds_.minY + by.y, bounds_.maxX + by.x, bounds_.maxY + by.y});
}

Shape Shape::Turned(double degrees, Vec2 about) const {
    // The new box encloses the four turned corners of the old one, so it can be larger than the
    // shape needs.
    const Vec2 corners[] = {{bounds_.minX, bounds_.minY},
                            {bounds_.maxX, bounds_.minY},
                            {bounds_.minX, bounds_.maxY},
                            {bounds_.maxX, bounds_.maxY}};
    std::vector<Vec2> turned;
    for (const Vec2 c : corners) {
        turned.push_back(about + Rotated(c - about, degrees));
    }
    return Shape(
        [d = distance_, degrees, about](Vec2 p) { return d(about + Rotated(p - about, -degrees)); },
        PointBounds(turned));
}

Shape Shape::Scaled(double sx, double sy, Vec2 about) const {
    // Uneven scaling distorts distances, so the smaller factor is used to avoid overstating them
    // outside. A unit circle scaled by 2 and 1 reports 1 at (4, 0), where the true distance is 2.
    // Both factors must be positive.
    const double smaller = std::min(sx, sy);
    return Shape(
        [d = distance_, sx, sy, about, smaller](Vec2 p) {
            const Vec2 q{about.x + (p.x - about.x) / sx, about.y + (p.y - about.y) / sy};
            return d(q) * smaller;
        },
        {about.x + (bounds_.minX - about.x) * sx, about.y + (bounds_.minY - about.y) * sy,
         about.x + (bounds_.maxX - about.x) * sx, about.y + (bounds_.maxY - about.y) * sy});
}

Shape Shape::United(const Shape& other) const {
    return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::min(a(p), b(p)); },
                 bounds_.United(other.bounds_));
}

Shape Shape::Intersected(const Shape& other) const {
    return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), b(p)); },
                 bounds_.Intersected(other.bounds_));
}

Shape Shape::Without(const Shape& other) const {
    // Negating the other distance swaps its inside and outside. A point 3 deep in this shape and 1
    // deep in the other gives max(-3, 1) = 1, so it is outside. Cutting never enlarges the shape,
    // so the box stays.
    return Shape([a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), -b(p)); },
                 bounds_);
}

// Trades evaluations up front for cheap lookups later, useful for long chains. Details finer than
// `step` are smoothed, and `margin` extends the grid past the box for queries near the edge.
Shape Shape::Sampled(double step, double margin) const {
    const Bounds box = bounds_.Grown(margin);
    const int columns = static_cast<int>(std::ceil((box.maxX - box.minX) / step)) + 2;
    const int rows = static_cast<int>(std::ceil((box.maxY - box.minY) / step)) + 2;
    // Shared ownership lets copies of the shape use one grid instead of duplicating it.
    auto grid = std::make_shared<std::vector<double>>(static_cast<std::size_t>(columns * rows));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            (*grid)[static_cast<std::size_t>(j * columns + i)] =
                distance_({box.minX + i * step, box.minY + j * step});
        }
    }
    return Shape(
        [grid, box, step, columns, rows, exact = distance_](Vec2 p) {
            const double fx = (p.x - box.minX) / step;
            const double fy = (p.y - box.minY) / step;
            const int i = static_cast<int>(std::floor(fx));
            const int j = static_cast<int>(std::floor(fy));
            // Interpolation needs a right and an upper neighbour, so points in the last column or
            // row, or off the grid, use the exact function.
            if (i < 0 || j < 0 || i >= columns - 1 || j >= rows - 1) {
                return exact(p);
            }
            const double tx = fx - i;
            const double ty = fy - j;
            auto at = [&](int a, int b) {
                return (*grid)[static_cast<std::size_t>(b * columns + a)];
            };
            const double bottom = at(i, j) * (1 - tx) + at(i + 1, j) * tx;
            const double top = at(i, j + 1) * (1 - tx) + at(i + 1, j + 1) * tx;
            return bottom * (1 - ty) + top * ty;
        },
        bounds_);
}

Shape Shape::Tapered(const std::vector<Vec2>& points, double startRadius, double endRadius) {
    // Circles a small step apart along the path, shrinking as they go.
    std::vector<std::pair<Vec2, double>> circles;
    // The total length comes first so that the radius follows the distance walked and not the
    // number of points.
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += Length(points[i] - points[i - 1]);
    }
    double walked = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1];
        const Vec2 b = points[i];
        const double length = Length(b - a);
        // Keeps circles at most 0.75 units apart: a length of 2 needs 3 steps of about 0.67.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.75)));
        // Stops short of the segment's end, which the next segment's start or the final circle
        // supplies.
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double along = total > 0 ? (walked + length * t) / total : 0;
            circles.push_back({a + (b - a) * t, startRadius + (endRadius - startRadius) * along});
        }
        walked += length;
    }
    circles.push_back({points.back(), endRadius});
    // Uses the larger radius along the whole path, so the box holds whichever end is thicker.
    Bounds box = PointBounds(points).Grown(std::max(startRadius, endRadius));
    return Shape(
        [circles = std::move(circles)](Vec2 p) {
            double best = 1e9;
            for (const auto& [centre, radius] : circles) {
                best = std::min(best, Length(p - centre) - radius);
            }
            return best;
        },
        box);
}

}  // namespace raster
