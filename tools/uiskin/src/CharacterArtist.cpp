#include "tools/uiskin/src/CharacterArtist.h"

#include "tools/uiskin/src/Palette.h"
#include "tools/uiskin/src/Raster.h"

namespace uiskin {
namespace {

namespace p = palette;

// A shape with the animals' soft outline: the rim colour a little outside, the fill inside.
void Outlined(Canvas& canvas, const Shape& shape, Rgba fill, Rgba rim, double rimWidth) {
    canvas.Fill(shape.Grown(rimWidth), rim);
    canvas.Fill(shape, fill);
}

void PawPrint(Canvas& canvas, Vec2 at, double size, double degrees, Rgba colour) {
    const Shape pad = Shape::Ellipse(at, size * 0.55, size * 0.45);
    canvas.Fill(pad.Turned(degrees, at), colour);
    const Vec2 toes[] = {{-0.62, 0.58}, {-0.22, 0.92}, {0.22, 0.92}, {0.62, 0.58}};
    for (const Vec2 toe : toes) {
        const Vec2 centre = at + Rotated(toe * size, degrees);
        canvas.Fill(Shape::Ellipse(centre, size * 0.2, size * 0.25).Turned(degrees, centre),
                    colour);
    }
}

}  // namespace

SkinPicture CharacterArtist::Hand() {
    Canvas canvas(160, 160, 1.0);
    // Sleeve cuff at the bottom right, the palm above it, the index finger pointing up.
    const Shape palm = Shape::RoundRect({80, 62}, 32, 30, 20).Turned(-12, {80, 62});
    const Shape finger = Shape::Capsule({58, 142}, {66, 78}, 12);
    const Shape knuckles = Shape::Circle({86, 88}, 12)
                               .United(Shape::Circle({104, 82}, 11.5))
                               .United(Shape::Circle({114, 66}, 10.5));
    const Shape thumb = Shape::Capsule({62, 58}, {36, 86}, 10.5);
    const Shape hand = palm.United(finger).United(knuckles);
    const Shape cuff = Shape::RoundRect({86, 24}, 34, 15, 9).Turned(-12, {86, 24});

    canvas.Fill(hand.United(cuff).United(thumb).Moved({3, -4}), p::Shadow.WithAlpha(0.22f), 6);
    Outlined(canvas, cuff, p::Sky, p::Sky.Darker(0.3f), 3.5);
    canvas.Fill(Shape::RoundRect({86, 30}, 30, 3, 3).Turned(-12, {86, 30}),
                p::White.WithAlpha(0.45f));
    Outlined(canvas, hand, p::Skin, p::SkinEdge, 3.5);
    // The thumb lies over the palm, with its own outline.
    Outlined(canvas, thumb, p::Skin, p::SkinEdge, 3.5);
    // Creases between the curled fingers and the nail, in the outline's colour.
    canvas.Fill(Shape::Capsule({95, 86}, {93, 76}, 1.4), p::SkinEdge);
    canvas.Fill(Shape::Capsule({109, 73}, {105, 66}, 1.4), p::SkinEdge);
    canvas.Fill(Shape::RoundRect({59, 138}, 6, 5, 4), p::White.WithAlpha(0.55f));
    canvas.Fill(Shape::Ellipse({100, 50}, 9, 5), p::Blush.WithAlpha(0.55f));
    return {"Hand", std::move(canvas.Picture()), false, {0, 0, 0, 0}};
}

SkinPicture CharacterArtist::Logo() {
    Canvas canvas(720, 360, 1.0);
    const Vec2 c{360, 170};
    const Shape plaque = Shape::RoundRect(c, 310, 120, 110);
    const Shape ears = Shape::Polygon({{150, 250}, {176, 340}, {260, 282}})
                           .Grown(14)
                           .United(Shape::Polygon({{570, 250}, {544, 340}, {460, 282}}).Grown(14));
    const Shape badge = plaque.United(ears);

    canvas.Fill(badge.Moved({0, -10}), p::Shadow.WithAlpha(0.22f), 18);
    Outlined(canvas, badge, p::Coral, p::CoralEdge, 8);
    // Inner ears.
    canvas.Fill(Shape::Polygon({{176, 266}, {190, 318}, {236, 284}}).Grown(6), p::Blush);
    canvas.Fill(Shape::Polygon({{544, 266}, {530, 318}, {484, 284}}).Grown(6), p::Blush);
    // The cream face where the title sits.
    const Shape face = Shape::RoundRect(c + Vec2{0, -4}, 282, 96, 90);
    canvas.Fill(face, p::Cream);
    canvas.Fill(face.Without(face.Moved({0, -8})), p::Coral.Lighter(0.75f));
    // Shine on the rim between the ears, paw prints low on both cheeks.
    canvas.Fill(Shape::RoundRect({360, 279}, 70, 4.5, 4.5), p::White.WithAlpha(0.4f));
    const Rgba paw = p::Coral.Lighter(0.45f);
    PawPrint(canvas, {134, 112}, 18, 20, paw);
    PawPrint(canvas, {586, 112}, 18, -20, paw);
    // Whiskers on both cheeks.
    for (const double side : {-1.0, 1.0}) {
        for (const double tilt : {-10.0, 6.0}) {
            const Vec2 from{c.x + side * 300, c.y + 4 + tilt};
            const Vec2 to{c.x + side * 350, c.y + 4 + tilt * 2.4};
            canvas.Fill(Shape::Capsule(from, to, 3.5), p::CoralEdge);
        }
    }
    // Blush dots either side of the title and a small nose and mouth under it.
    canvas.Fill(Shape::Ellipse({132, 172}, 20, 12), p::Blush.WithAlpha(0.7f));
    canvas.Fill(Shape::Ellipse({588, 172}, 20, 12), p::Blush.WithAlpha(0.7f));
    canvas.Fill(Shape::Ellipse({360, 100}, 12, 8), p::CoralEdge);
    canvas.Fill(Shape::Polyline(Shape::ArcPoints({348, 92}, 12, 200, 340, 12), 2.6), p::Cocoa);
    canvas.Fill(Shape::Polyline(Shape::ArcPoints({372, 92}, 12, 200, 340, 12), 2.6), p::Cocoa);
    return {"Logo", std::move(canvas.Picture()), false, {0, 0, 0, 0}};
}

}  // namespace uiskin
