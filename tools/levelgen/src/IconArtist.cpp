/*
 * Draws fixed pictures by painting flat shapes over each other, so the order of the fills makes
 * the outlines, shading and highlights. Both level icons begin with Badge, which lays down the
 * round button, and then paint their own sign on it; the piece cell stands alone. Heights grow
 * upwards, so a negative y offset lies lower.
 */
#include "tools/levelgen/src/IconArtist.h"

#include "tools/levelgen/src/Palette.h"
#include "tools/levelgen/src/Raster.h"

namespace levelgen {
namespace {

namespace p = palette;
constexpr double kIcon = 150;

void Badge(Canvas& canvas, Rgba face, Rgba rim) {
    const Vec2 c{kIcon / 2, kIcon / 2 + 3};
    canvas.Fill(Shape::Circle(c + Vec2{0, -6}, 62), p::Shadow.WithAlpha(0.25f), 8);
    canvas.Fill(Shape::Circle(c, 64), rim);
    const Shape inner = Shape::Circle(c, 57);
    canvas.Fill(inner, face);
    // Cutting the disc raised by 7 out of the disc itself leaves a crescent along the lower edge.
    canvas.Fill(inner.Without(inner.Moved({0, 7})), face.Darker(0.1f));
    canvas.Fill(Shape::Ellipse(c + Vec2{-14, 30}, 26, 11).Turned(18, c + Vec2{-14, 30}),
                p::White.WithAlpha(0.45f));
}

}  // namespace

Image IconArtist::Cell() {
    Canvas canvas(96, 96, 1.0);
    // Pure white: the game tints it (half-transparent white while a piece is dragged).
    canvas.Fill(Shape::RoundRect({48, 48}, 46, 46, 14), Rgba::Hex(0xFFFFFF));
    return std::move(canvas.Picture());
}

Image IconArtist::LockedLevel() {
    Canvas canvas(kIcon, kIcon, 1.0);
    const Rgba face = Rgba::Hex(0xDAD3E6);
    Badge(canvas, face, Rgba::Hex(0xB3A8C6));
    const Vec2 c{kIcon / 2, kIcon / 2};
    const Rgba metal = Rgba::Hex(0x9D90B3);
    // The same arc twice, first wide and dark, then narrow and light, leaves a dark outline. The
    // body is painted later, so it lies on top where they meet.
    canvas.Fill(Shape::Polyline(Shape::ArcPoints(c + Vec2{0, 10}, 15, 0, 180, 16), 5.5),
                metal.Darker(0.2f));
    canvas.Fill(Shape::Polyline(Shape::ArcPoints(c + Vec2{0, 10}, 15, 0, 180, 16), 3.5), metal);
    canvas.Fill(Shape::RoundRect(c + Vec2{0, -10}, 25, 20, 7), metal.Darker(0.22f));
    canvas.Fill(Shape::RoundRect(c + Vec2{0, -10}, 22.5, 17.5, 6), metal);
    canvas.Fill(Shape::Circle(c + Vec2{0, -7}, 5), face.Darker(0.35f));
    canvas.Fill(Shape::RoundRect(c + Vec2{0, -15}, 2.2, 6, 1.5), face.Darker(0.35f));
    canvas.Fill(Shape::RoundRect(c + Vec2{-12, -2}, 5, 2, 2), p::White.WithAlpha(0.35f));
    return std::move(canvas.Picture());
}

Image IconArtist::OpenLevel() {
    Canvas canvas(kIcon, kIcon, 1.0);
    Badge(canvas, Rgba::Hex(0xFFC47E), Rgba::Hex(0xE99A52));
    // A small paw print above the number.
    const Vec2 paw{kIcon / 2 + 34, kIcon / 2 + 38};
    const Rgba pad = Rgba::Hex(0xFFF1DA);
    canvas.Fill(Shape::Ellipse(paw, 6.5, 5.5), pad);
    // The right toe is farthest from the badge's centre: 41 across and 42 up make about 58.7, and
    // its radius of 2.8 brings that to 61.5, within the rim's 64.
    for (const Vec2 toe : {Vec2{-7, 7}, Vec2{0, 10}, Vec2{7, 7}}) {
        canvas.Fill(Shape::Circle(paw + toe, 2.8), pad);
    }
    return std::move(canvas.Picture());
}

}  // namespace levelgen
