#include "tools/uiskin/src/SlicedArtist.h"

#include "tools/uiskin/src/Palette.h"
#include "tools/uiskin/src/Raster.h"

namespace uiskin {
namespace {

namespace p = palette;

SkinPicture Finished(const char* name, Canvas& canvas, std::array<int, 4> border) {
    return {name, std::move(canvas.Picture()), true, border};
}

// A soft shadow under a shape: a few widening layers, faint at the rim.
void SoftShadow(Canvas& canvas, const Shape& shape, Vec2 offset, float strength, double blur) {
    canvas.Fill(shape.Moved(offset), p::Shadow.WithAlpha(strength), blur);
}

}  // namespace

std::vector<SkinPicture> SlicedArtist::All() {
    return {Panel(),
            Button("ButtonPrimary", p::Coral, p::CoralEdge),
            Button("ButtonSecondary", p::Mint, p::MintEdge),
            Button("ButtonGrey", p::Grey, p::GreyEdge),
            Pill(),
            Bubble(),
            Overlay()};
}

SkinPicture SlicedArtist::Panel() {
    // 160 × 160: a white card of corner radius 46 with room for its shadow around it.
    Canvas canvas(160, 160, 1.0);
    const Shape card = Shape::RoundRect({80, 84}, 66, 66, 46);
    SoftShadow(canvas, card.Grown(-2), {0, -6}, 0.16f, 14);
    SoftShadow(canvas, card, {0, -2}, 0.08f, 4);
    canvas.Fill(card, p::White);
    return Finished("Panel", canvas, {64, 64, 64, 64});
}

SkinPicture SlicedArtist::Button(const char* name, Rgba face, Rgba edge) {
    // 144 × 128: a face over a darker lip 8 high, and a faint shadow below.
    Canvas canvas(144, 128, 1.0);
    const Shape lip = Shape::RoundRect({72, 63}, 68, 59, 40);
    const Shape top = Shape::RoundRect({72, 67}, 68, 55, 40);
    SoftShadow(canvas, lip, {0, -2}, 0.18f, 5);
    canvas.Fill(lip, edge);
    canvas.Paint(top, [face](Vec2 at) {
        // Lighter towards the top, never past the middle row so the stretch stays even.
        const double t = std::clamp((at.y - 64.0) / 58.0, 0.0, 1.0);
        return Rgba::Mix(face, face.Lighter(0.16f), static_cast<float>(t * t));
    });
    // A thin shine along the top edge.
    const Shape shine = Shape::RoundRect({72, 110}, 44, 4, 4);
    canvas.Fill(shine, p::White.WithAlpha(0.28f));
    return Finished(name, canvas, {48, 56, 48, 48});
}

SkinPicture SlicedArtist::Pill() {
    // 112 × 88: a white capsule 80 high for counters (tinted by colour where needed).
    Canvas canvas(112, 88, 1.0);
    const Shape pill = Shape::RoundRect({56, 46}, 54, 40, 38);
    SoftShadow(canvas, pill, {0, -3}, 0.14f, 5);
    canvas.Fill(pill, p::White);
    canvas.Fill(pill.Without(pill.Moved({0, 4})), p::Cream.Darker(0.04f));
    return Finished("Pill", canvas, {40, 44, 40, 40});
}

SkinPicture SlicedArtist::Bubble() {
    // 192 × 176: a white tip bubble with its tail in the lower-left corner, which keeps its size.
    Canvas canvas(192, 176, 1.0);
    const Shape body = Shape::RoundRect({96, 106}, 86, 62, 40);
    const Shape tail =
        Shape::Polygon({{36, 62}, {74, 62}, {30, 12}}).Grown(3).United(Shape::Circle({31, 14}, 4));
    const Shape bubble = body.United(tail);
    SoftShadow(canvas, bubble, {0, -4}, 0.16f, 9);
    canvas.Fill(bubble, p::White);
    return Finished("Bubble", canvas, {80, 88, 56, 56});
}

SkinPicture SlicedArtist::Overlay() {
    Canvas canvas(16, 16, 1.0);
    canvas.Fill(Shape::RoundRect({8, 8}, 9, 9, 0), p::White);
    return Finished("Overlay", canvas, {0, 0, 0, 0});
}

}  // namespace uiskin
