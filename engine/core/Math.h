/*
 * Small value types for 2D placement, colour and rectangles. A placement is composed from
 * position, rotation and scale into an Affine2D, chained with others by multiplication, undone
 * with Inverse, and read back as rotation and scale. Depth is only ever offset, never rotated or
 * scaled.
 */
#pragma once

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Multiplies component by component; this is not a dot product.
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

// Colour channels on a 0-to-1 scale. Values above 1 are kept as given and clamped when drawn.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color, Color) = default;
    static Color White() { return {1, 1, 1, 1}; }
};

// An axis-aligned rectangle: lower-left corner and size, y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(Rect, Rect) = default;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). z passes through with an offset.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    // Scale acts first, then rotation (counter-clockwise with y up), then position. With 90
    // degrees and scale (2, 1), the point (1, 0) becomes (2, 0), then about (0, 2), before the
    // position is added. The z scale is not used.
    static Affine2D Compose(Vec3 position, float rotationDegrees, Vec3 scale) {
        const float r = rotationDegrees * kDegToRad;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y,
                position.x,   position.y,   position.z};
    }
    // The right-hand map is applied first, so a parent goes on the left. If m doubles and shifts x
    // by 10 and n shifts x by 3, the product's tx is 2 * 3 + 10 = 16.
    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b,
                m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx,
                m.b * n.tx + m.d * n.ty + m.ty,
                m.tz + n.tz};
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    // Leaves out the translation, as suits directions and sizes.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        const float det = Determinant();
        // A map flattened by a zero scale has no inverse; the identity is returned instead of
        // dividing by zero.
        if (det == 0) {
            return {};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is sent back through the inverted matrix. Scale 2 with tx 10 gives 0.5 and
        // -5, so 3 maps to 16 and back to 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
    float RotationDegrees() const { return std::atan2(b, a) / kDegToRad; }
    // A mirrored map has a negative determinant, and the sign is put on y. A flip in x therefore
    // reads back as scale (1, -1) with a half turn from RotationDegrees, which describes the same
    // map.
    Vec2 Scale() const {
        const float sx = std::sqrt(a * a + b * b);
        const float sy = Determinant() / (sx == 0 ? 1 : sx);
        return {sx, sy};
    }
};

}  // namespace eng
