/*
 * Draws the line icons, one function each, on a square canvas where one unit is one pixel and y
 * points up. A function makes an Icon, paints strokes and solids on it in white, and ends with
 * Finished, which applies the queued cuts and hands the pixels over under the icon's name. White
 * lets the tint decide the final colour. The functions share the stroke width and the point
 * helpers, but no drawing state, so the order in which All calls them affects only the order of
 * the list.
 */
#include "tools/uiskin/src/IconArtist.h"

#include <cmath>

#include "tools/uiskin/src/Palette.h"
#include "tools/uiskin/src/Raster.h"

namespace uiskin {
namespace {

constexpr double kSize = 128;
// Half the width of a stroke: lines are 11 pixels wide with round ends.
constexpr double kLine = 5.5;
constexpr Vec2 kMiddle{64, 64};

// One icon being drawn: strokes and small solid parts, all in white.
class Icon {
  public:
    Icon() : canvas_(kSize, kSize, 1.0) {}

    // The radius of a polyline is its thickness on each side, so it takes half the stroke width,
    // while Ring passes the full 11.
    void Line(std::vector<Vec2> points) { canvas_.Fill(Shape::Polyline(points, kLine), colour_); }
    void Ring(const Shape& shape) { canvas_.Outline(shape, kLine * 2, colour_); }
    void Solid(const Shape& shape) { canvas_.Fill(shape, colour_); }
    // Cuts wait until Finished, so they also remove strokes painted after this call.
    void Erase(const Shape& shape) { erased_.push_back(shape); }

    // Call this last and once: it moves the pixels out of the canvas, which leaves the Icon with
    // nothing to draw on.
    SkinPicture Finished(const char* name) {
        Image& image = canvas_.Picture();
        for (const Shape& cut : erased_) {
            // The mask has the icon's size and scale, so the same x and y name the same spot in
            // both. A new one for each cut keeps their coverages apart.
            Canvas mask(kSize, kSize, 1.0);
            mask.Fill(cut, palette::White);
            for (int y = 0; y < image.Height(); ++y) {
                for (int x = 0; x < image.Width(); ++x) {
                    const float cover = mask.Picture().At(x, y).a;
                    if (cover > 0) {
                        // Scaling by what the cut leaves uncovered keeps its edge soft: a coverage
                        // of 0.25 keeps three quarters of the pixel, and full coverage leaves
                        // nothing.
                        image.Scale(x, y, 1.0f - cover);
                    }
                }
            }
        }
        return {name, std::move(image), false, {0, 0, 0, 0}};
    }

  private:
    Canvas canvas_;
    Rgba colour_ = palette::White;
    std::vector<Shape> erased_;
};

// Angles may run downwards: from 90 to -90 the arc goes clockwise through 0 and bulges to the
// right.
std::vector<Vec2> Arc(Vec2 centre, double radius, double from, double to) {
    return Shape::ArcPoints(centre, radius, from, to, 32);
}

// Makes one chain of two, so a straight part and an arc are painted as a single stroke. `a` is a
// copy of its own, so the caller's points stay as they were.
std::vector<Vec2> Joined(std::vector<Vec2> a, const std::vector<Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

SkinPicture Energy() {
    Icon icon;
    icon.Ring(Shape::Polygon({{72, 112}, {34, 62}, {60, 62}, {52, 16}, {94, 70}, {67, 70}}));
    return icon.Finished("IconEnergy");
}

SkinPicture Undo() {
    Icon icon;
    // The arc starts at (78, 61 + 21) = (78, 82), where the straight part ends, and finishes at
    // (78, 40), where the next line begins. Moving the arc means moving both lines.
    icon.Line(Joined({{38, 82}, {78, 82}}, Arc({78, 61}, 21, 90, -90)));
    icon.Line({{78, 40}, {46, 40}});
    icon.Line({{54, 102}, {34, 82}, {54, 62}});
    return icon.Finished("IconUndo");
}

SkinPicture Settings() {
    Icon icon;
    Shape gear = Shape::Circle(kMiddle, 38);
    for (int i = 0; i < 8; ++i) {
        // Each tooth is built above the middle and turned into place, 45 degrees apart; the extra
        // 22.5 leaves a gap at the top instead of a tooth. A tooth starts 33 from the middle,
        // inside the body's radius of 38, so the union has no gaps.
        gear = gear.United(
            Shape::RoundRect({64, 64 + 43}, 9.5, 10, 4).Turned(i * 45.0 + 22.5, kMiddle));
    }
    icon.Ring(gear.Grown(-kLine));
    icon.Ring(Shape::Circle(kMiddle, 10));
    return icon.Finished("IconSettings");
}

SkinPicture Back() {
    Icon icon;
    icon.Line({{76, 104}, {36, 64}, {76, 24}});
    icon.Line({{38, 64}, {100, 64}});
    return icon.Finished("IconBack");
}

SkinPicture Close() {
    Icon icon;
    icon.Line({{34, 34}, {94, 94}});
    icon.Line({{34, 94}, {94, 34}});
    return icon.Finished("IconClose");
}

SkinPicture Gift() {
    Icon icon;
    icon.Ring(Shape::RoundRect({64, 40}, 32, 24, 6));
    // The lid's lower edge, 74 - 10 = 64, is the box's upper edge, 40 + 24, so the two outlines
    // share that line. The ribbon then ends at the lid's top, 84.
    icon.Ring(Shape::RoundRect({64, 74}, 40, 10, 6));
    icon.Line({{64, 18}, {64, 84}});
    // The loops mirror each other about x = 64: both centres are 17 away and the angles are
    // opposite.
    icon.Ring(Shape::Ellipse({47, 100}, 16, 9.5).Turned(-28, {47, 100}));
    icon.Ring(Shape::Ellipse({81, 100}, 16, 9.5).Turned(28, {81, 100}));
    return icon.Finished("IconGift");
}

SkinPicture Video() {
    Icon icon;
    icon.Ring(Shape::RoundRect(kMiddle, 50, 38, 16));
    icon.Solid(Shape::Polygon({{54, 84}, {54, 44}, {86, 64}}).Grown(3));
    return icon.Finished("IconVideo");
}

SkinPicture ArrowLeft() {
    Icon icon;
    icon.Line({{62, 96}, {30, 64}, {62, 32}});
    icon.Line({{32, 64}, {98, 64}});
    return icon.Finished("IconArrowLeft");
}

SkinPicture ArrowRight() {
    Icon icon;
    icon.Line({{66, 96}, {98, 64}, {66, 32}});
    icon.Line({{96, 64}, {30, 64}});
    return icon.Finished("IconArrowRight");
}

SkinPicture Timer() {
    Icon icon;
    const Vec2 face{64, 58};
    icon.Ring(Shape::Circle(face, 38));
    // Both hands are one chain that bends at the centre of the face.
    icon.Line({{64, 82}, face, {80, 48}});
    icon.Line({{54, 112}, {74, 112}});
    // The round end reaches down to 100 - 5.5 = 94.5, past the top of the face's circle at 58 + 38
    // = 96, so the stem joins the ring.
    icon.Line({{64, 112}, {64, 100}});
    icon.Line({{96, 96}, {102, 102}});
    return icon.Finished("IconTimer");
}

SkinPicture Check() {
    Icon icon;
    icon.Line({{28, 66}, {52, 40}, {100, 90}});
    return icon.Finished("IconCheck");
}

std::vector<Vec2> StarPoints(Vec2 centre, double outer, double inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Even corners are tips and odd ones notches, 36 degrees apart. Starting at 90 points a
        // tip straight up: with centre (64, 60) and outer radius 46 the first corner is (64, 106).
        const double radius = i % 2 == 0 ? outer : inner;
        const double a = (90.0 + i * 36.0) * 3.14159265358979323846 / 180.0;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

SkinPicture Star() {
    Icon icon;
    // The centre sits below 64 because a star reaches further up than down: its tips span about
    // 22.8 to 106, which is nearly even about the icon's middle.
    icon.Ring(Shape::Polygon(StarPoints({64, 60}, 46, 21)).Grown(-1));
    return icon.Finished("IconStar");
}

SkinPicture Lock() {
    Icon icon;
    // The arc runs from (44, 86) over the top to (84, 86), and the added points bring both legs
    // down to 74, the body's upper edge at 46 + 28.
    icon.Line(Joined({{44, 74}}, Joined(Arc({64, 86}, 20, 180, 0), {{84, 74}})));
    icon.Ring(Shape::RoundRect({64, 46}, 36, 28, 10));
    icon.Solid(Shape::Circle({64, 50}, 7));
    icon.Solid(Shape::RoundRect({64, 40}, 3.5, 9, 3));
    return icon.Finished("IconLock");
}

SkinPicture Home() {
    Icon icon;
    icon.Line({{22, 64}, {64, 104}, {106, 64}});
    // The roof line passes x = 36 at about 77.3, so walls that stop at 74 end within its stroke
    // and do not poke through.
    icon.Line({{36, 74}, {36, 26}, {92, 26}, {92, 74}});
    icon.Line({{52, 28}, {52, 54}, {76, 54}, {76, 28}});
    return icon.Finished("IconHome");
}

SkinPicture Next() {
    Icon icon;
    icon.Ring(Shape::Polygon({{34, 98}, {34, 30}, {84, 64}}).Grown(-2));
    icon.Line({{98, 96}, {98, 32}});
    return icon.Finished("IconNext");
}

SkinPicture Share() {
    Icon icon;
    const Vec2 top{88, 96};
    const Vec2 left{38, 64};
    const Vec2 bottom{88, 32};
    icon.Line({top, left, bottom});
    for (const Vec2 at : {top, left, bottom}) {
        // Clears the connecting lines around each node, so that none shows inside the rings of
        // radius 13.
        icon.Erase(Shape::Circle(at, 18));
    }
    SkinPicture lines = icon.Finished("IconShare");
    // The rings need a second canvas: painted on the Icon they would be cut away too, since
    // Finished applies the cuts last.
    Canvas canvas(kSize, kSize, 1.0);
    canvas.Picture().Draw(lines.image, 0, 0);
    for (const Vec2 at : {top, left, bottom}) {
        canvas.Outline(Shape::Circle(at, 13), kLine * 2, palette::White);
    }
    return {"IconShare", std::move(canvas.Picture()), false, {0, 0, 0, 0}};
}

// The classic heart curve, `size` wide.
Shape Heart(Vec2 centre, double size) {
    std::vector<Vec2> points;
    for (int i = 0; i < 96; ++i) {
        // The 96 steps go once round without repeating the first point. The curve starts in the
        // dip at the top, (0, 5), and reaches the lower tip, (0, -17), half way.
        const double t = i * 2 * 3.14159265358979323846 / 96;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve spans 32 units across, so a size of 96 scales it by about 2.82 to roughly 90.
        // Adding 2 to y first brings its middle close to `centre`.
        points.push_back(centre + Vec2{x, y + 2} * (size / 34));
    }
    return Shape::Polygon(std::move(points));
}

SkinPicture Collect() {
    Icon icon;
    icon.Ring(Heart({64, 62}, 96));
    icon.Line(Arc({52, 74}, 13, 185, 115));
    return icon.Finished("IconCollect");
}

SkinPicture StarFull() {
    Icon icon;
    // Larger radii than in Star, as a solid gets no stroke around its edge.
    icon.Solid(Shape::Polygon(StarPoints({64, 60}, 52, 24)));
    return icon.Finished("IconStarFull");
}

SkinPicture Hint() {
    Icon icon;
    icon.Ring(Shape::Circle({64, 78}, 30));
    icon.Line({{56, 76}, {64, 66}, {72, 76}});
    icon.Line({{64, 66}, {64, 50}});
    icon.Line({{52, 38}, {76, 38}});
    icon.Line({{56, 22}, {72, 22}});
    return icon.Finished("IconHint");
}

SkinPicture Friend() {
    Icon icon;
    icon.Ring(Shape::Circle({64, 86}, 20));
    // The shoulders are a half circle from (26, 22) over (64, 60) to (102, 22), open at the
    // bottom.
    icon.Line(Arc({64, 22}, 38, 180, 0));
    return icon.Finished("IconFriend");
}

SkinPicture Moments() {
    Icon icon;
    icon.Ring(Shape::Circle(kMiddle, 42));
    for (int i = 0; i < 6; ++i) {
        const double from = (i * 60.0) * 3.14159265358979323846 / 180.0;
        // Each blade ends 70 degrees further round than it starts, which gives the slanted look of
        // a shutter. The outer radius of 40 is close enough to the ring's 42 for the ends to merge
        // with it.
        const double to = (i * 60.0 + 70.0) * 3.14159265358979323846 / 180.0;
        icon.Line({{64 + 16 * std::cos(from), 64 + 16 * std::sin(from)},
                   {64 + 40 * std::cos(to), 64 + 40 * std::sin(to)}});
    }
    return icon.Finished("IconMoments");
}

SkinPicture Link() {
    Icon icon;
    // The corner radius equals the half height, so both links have fully round ends. Their centres
    // lie about 45.3 apart along the diagonal and each reaches 28 from its own, so they overlap by
    // about 10.7.
    icon.Ring(Shape::RoundRect({48, 48}, 28, 15, 15).Turned(45, {48, 48}));
    icon.Ring(Shape::RoundRect({80, 80}, 28, 15, 15).Turned(45, {80, 80}));
    return icon.Finished("IconLink");
}

SkinPicture Music() {
    Icon icon;
    icon.Line({{52, 34}, {52, 100}, {96, 110}, {96, 44}});
    // Runs 14 below the upper beam at both stems, which keeps the two parallel.
    icon.Line({{52, 86}, {96, 96}});
    icon.Solid(Shape::Ellipse({40, 32}, 16, 12).Turned(-20, {40, 32}));
    icon.Solid(Shape::Ellipse({84, 42}, 16, 12).Turned(-20, {84, 42}));
    return icon.Finished("IconMusic");
}

SkinPicture Info() {
    Icon icon;
    icon.Line({{64, 30}, {64, 70}});
    icon.Solid(Shape::Circle({64, 94}, 8));
    return icon.Finished("IconInfo");
}

SkinPicture Sound() {
    Icon icon;
    icon.Ring(Shape::Polygon({{24, 78}, {42, 78}, {66, 100}, {66, 28}, {42, 50}, {24, 50}}));
    // Both waves are centred on the speaker's right edge, x = 66, at its middle height, so they
    // stay evenly spaced.
    icon.Line(Arc({66, 64}, 22, 40, -40));
    icon.Line(Arc({66, 64}, 40, 40, -40));
    return icon.Finished("IconSound");
}

}  // namespace

// A new icon appears only once it is added here. ContactSheet picks icons out by names that begin
// with "Icon", so keep that prefix.
std::vector<SkinPicture> IconArtist::All() {
    std::vector<SkinPicture> icons;
    icons.push_back(Energy());
    icons.push_back(Undo());
    icons.push_back(Settings());
    icons.push_back(Back());
    icons.push_back(Close());
    icons.push_back(Gift());
    icons.push_back(Video());
    icons.push_back(ArrowLeft());
    icons.push_back(ArrowRight());
    icons.push_back(Timer());
    icons.push_back(Check());
    icons.push_back(Star());
    icons.push_back(Lock());
    icons.push_back(Home());
    icons.push_back(Next());
    icons.push_back(Share());
    icons.push_back(Collect());
    icons.push_back(StarFull());
    icons.push_back(Hint());
    icons.push_back(Friend());
    icons.push_back(Moments());
    icons.push_back(Link());
    icons.push_back(Music());
    icons.push_back(Sound());
    icons.push_back(Info());
    return icons;
}

}  // namespace uiskin
