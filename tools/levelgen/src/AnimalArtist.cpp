/*
 * Paints an animal from its design and grid cells, and splits it into parts that hang on bones.
 * Draw softens the cells into one outline and gathers the working state in a Rig; ears and tail
 * add their parts and bone positions to it, while body, face and eyes are built as separate parts.
 * Only when the boxes of the parts are known is the drawing rectangle fixed, and its centre
 * becomes the origin for the bones and slots made last. Until then coordinates are piece units, 48
 * to a cell with y up. Random marks are seeded from the design's name.
 */
#include "tools/levelgen/src/AnimalArtist.h"

#include <cmath>
#include <map>

#include "tools/levelgen/src/Palette.h"
#include "tools/levelgen/src/Part.h"
#include "tools/levelgen/src/Raster.h"
#include "tools/levelgen/src/Rng.h"

namespace levelgen {
namespace {

constexpr double kCell = AnimalArt::kCellUnits;
constexpr double kHalf = kCell / 2;
constexpr double kPi = 3.14159265358979323846;

Vec2 CellCentre(GridCell c) {
    return {c.x * kCell + kHalf, c.y * kCell + kHalf};
}

// Rows count upwards, so Up adds one to y. The final return is reached only by a value outside the
// enum.
GridCell SideStep(Side side) {
    switch (side) {
        case Side::Left:
            return {-1, 0};
        case Side::Right:
            return {1, 0};
        case Side::Up:
            return {0, 1};
        case Side::Down:
            return {0, -1};
    }
    return {0, 0};
}

Vec2 SideVector(Side side) {
    const GridCell step = SideStep(side);
    return {static_cast<double>(step.x), static_cast<double>(step.y)};
}

Rgba Rim(Rgba colour) {
    return colour.Darker(0.36f);
}

// A local drawing frame: x along `x`, y along `y` (both unit length; mirrored frames allowed).
struct Frame {
    Vec2 origin;
    Vec2 x{1, 0};
    Vec2 y{0, 1};

    // With the origin at (24, 24), local (14.5, 22) lands at (38.5, 46), and at (9.5, 46) in the
    // mirrored frame. This is how one set of numbers draws both ears.
    Vec2 At(Vec2 local) const { return origin + x * local.x + y * local.y; }
    // Finds what a local angle becomes on the page by mapping its direction vector. In a mirrored
    // frame 25 degrees turns into 155, so ellipses lean the opposite way without a separate case.
    double Angle(double localDegrees) const {
        const double r = localDegrees * kPi / 180.0;
        const Vec2 d = x * std::cos(r) + y * std::sin(r);
        return std::atan2(d.y, d.x) * 180.0 / kPi;
    }
    Shape Circle(Vec2 centre, double radius) const { return Shape::Circle(At(centre), radius); }
    // The ellipse is made upright and then turned about its own centre. That is enough even for a
    // mirrored frame, because an ellipse is symmetric about its axes.
    Shape Ellipse(Vec2 centre, double rx, double ry, double degrees = 0) const {
        return Shape::Ellipse(At(centre), rx, ry).Turned(Angle(degrees), At(centre));
    }
    Shape Polygon(const std::vector<Vec2>& points) const {
        std::vector<Vec2> mapped;
        for (const Vec2 p : points) {
            mapped.push_back(At(p));
        }
        return Shape::Polygon(mapped);
    }
    // The radius is passed on unscaled, which is right only because the frame's axes have unit
    // length.
    Shape Line(const std::vector<Vec2>& points, double radius) const {
        std::vector<Vec2> mapped;
        for (const Vec2 p : points) {
            mapped.push_back(At(p));
        }
        return Shape::Polyline(mapped, radius);
    }
    Shape Tapered(const std::vector<Vec2>& points, double r0, double r1) const {
        std::vector<Vec2> mapped;
        for (const Vec2 p : points) {
            mapped.push_back(At(p));
        }
        return Shape::Tapered(mapped, r0, r1);
    }
    Frame Mirrored() const { return {origin, x * -1.0, y}; }
};

// The Gaussian-softened footprint of the cells: straight edges stay put (slightly inset),
// corners round off and inner corners fill in, like a soft toy.
Shape Blob(const std::vector<GridCell>& cells, double sigma, double threshold) {
    std::vector<Vec2> centres;
    // Starts inside out so that the first cell's square replaces it. At least one cell is
    // therefore needed for a usable box.
    Bounds box{1e9, 1e9, -1e9, -1e9};
    for (const GridCell c : cells) {
        centres.push_back(CellCentre(c));
        box = box.United(Bounds::Around(CellCentre(c), kHalf, kHalf));
    }
    // k scales a distance for erf, which integrates a Gaussian of width sigma; g is that
    // Gaussian's peak height, used for the slope.
    const double k = 1.0 / (sigma * std::sqrt(2.0));
    const double g = 1.0 / (sigma * std::sqrt(2.0 * kPi));
    // f is how much of the blurred cells covers p: near 1 deep inside, 0.5 on a straight edge,
    // 0.25 at an outer corner and 0.75 at an inner one. The outline lies where f equals the
    // threshold. With sigma 7.5 and threshold 0.62, straight edges move in about 2.3 units, outer
    // corners are cut back, and inner corners, being above 0.62, are filled.
    auto field = [=](Vec2 p) {
        double f = 0;
        double fx = 0;
        double fy = 0;
        for (const Vec2 c : centres) {
            const double ax = p.x - (c.x - kHalf);
            const double bx = p.x - (c.x + kHalf);
            const double ay = p.y - (c.y - kHalf);
            const double by = p.y - (c.y + kHalf);
            // More than five sigma outside a cell its share is below one millionth, so the costly
            // exponentials are skipped.
            if (ax < -5 * sigma || bx > 5 * sigma || ay < -5 * sigma || by > 5 * sigma) {
                continue;
            }
            // A square's blur is the product of an x part and a y part, and dx and dy are their
            // derivatives. Sums over touching cells cancel along the shared edge, so no seam
            // appears between them.
            const double px = 0.5 * (std::erf(ax * k) - std::erf(bx * k));
            const double py = 0.5 * (std::erf(ay * k) - std::erf(by * k));
            const double dx = g * (std::exp(-ax * ax * k * k) - std::exp(-bx * bx * k * k));
            const double dy = g * (std::exp(-ay * ay * k * k) - std::exp(-by * by * k * k));
            f += px * py;
            fx += dx * py;
            fy += px * dy;
        }
        // Dividing by the slope turns the coverage difference into an approximate distance,
        // negative inside. Far from an edge the slope goes to zero, so the lower bound avoids a
        // division by zero and the clamp keeps the result finite and moderate.
        const double gradient = std::max(std::hypot(fx, fy), 1e-4);
        return std::clamp((threshold - f) / gradient, -60.0, 60.0);
    };
    return Shape(field, box).Sampled(0.5, 6);
}

// Working state for one Draw call. The design and body are held by reference, so both must outlive
// the Rig. AddEars and AddTail fill behind, front and boneAt; a name absent from boneAt means the
// animal has no such bone. Draw initialises the members by position, so reordering them here means
// changing it there too.
struct Rig {
    const AnimalDesign& entry;
    const AnimalBody& body;
    Vec2 face;  // centre of the face cell
    Rng rng;
    Shape blob;
    Shape figure;  // the body outline with its extras (bumps, wool, claws)
    std::vector<Part> behind;
    std::vector<Part> front;
    std::map<std::string, Vec2> boneAt;  // world positions in piece units
};

bool HasNeighbour(const AnimalBody& body, GridCell cell, Side side) {
    return body.Has(cell + SideStep(side));
}

// Leaves out the first cell, which is treated as the face, so body patterns do not run across it.
// A one-cell animal gives an empty list, while an empty body would make begin() + 1 invalid.
std::vector<GridCell> OtherCells(const AnimalBody& body) {
    return {body.cells.begin() + 1, body.cells.end()};
}

// ---- Body ----

Shape Figure(const AnimalDesign& entry, const AnimalBody& body, const Shape& blob) {
    Shape figure = blob;
    const Frame f{CellCentre(body.face)};
    if (entry.ears == EarStyle::EyeBumps) {
        // These centres must match the eye position that EyesOf gives for EyeBumps, or the eyes
        // slide off their bumps.
        figure = figure.United(f.Circle({-11, 17}, 8.5)).United(f.Circle({11, 17}, 8.5));
    }
    if (entry.pattern == PatternStyle::Wool) {
        for (const GridCell c : OtherCells(body)) {
            const Vec2 centre = CellCentre(c);
            for (const Side side : {Side::Left, Side::Right, Side::Up, Side::Down}) {
                if (HasNeighbour(body, c, side)) {
                    continue;
                }
                // Each open side gets three round curls. Their centres lie 17.5 units out with
                // radius 7.5, so they reach 25 units from the cell centre, one past the cell's
                // edge. Sides with a neighbour are inside the body and are skipped.
                const Vec2 out = SideVector(side);
                const Vec2 across{-out.y, out.x};
                for (const double t : {-14.0, 0.0, 14.0}) {
                    figure = figure.United(Shape::Circle(centre + out * 17.5 + across * t, 7.5));
                }
            }
        }
    }
    if (entry.pattern == PatternStyle::Claws) {
        for (const GridCell c : OtherCells(body)) {
            if (HasNeighbour(body, c, Side::Up)) {
                continue;
            }
            // Cuts a V into the top of each cell with nothing above it, leaving two claw tips. The
            // triangle begins 4 units above the cell so that the cut goes right through the edge,
            // and growing it by 1.5 rounds the bottom of the notch.
            const Vec2 top = CellCentre(c) + Vec2{0, kHalf};
            figure = figure.Without(
                Shape::Polygon({top + Vec2{-5, 4}, top + Vec2{5, 4}, top + Vec2{0, -11}})
                    .Grown(1.5));
        }
    }
    return figure;
}

void AddFeet(Rig& rig, Part& part) {
    if (rig.entry.name == "Snake" || rig.entry.name == "Seal" || rig.entry.name == "Crab") {
        return;
    }
    std::vector<GridCell> lowest;
    for (const GridCell c : rig.body.cells) {
        if (!HasNeighbour(rig.body, c, Side::Down)) {
            lowest.push_back(c);
        }
    }
    // Sorting by row and then column puts a cell of the lowest row first, and makes the first and
    // last entries of that row its left and right ends. A body with any cell has a lowest row, so
    // the list is not empty.
    std::sort(lowest.begin(), lowest.end(),
              [](GridCell a, GridCell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // Two pairs at most: the outermost cells that stand on the ground.
    std::vector<GridCell> standing;
    const int ground = lowest.front().y;
    for (const GridCell c : lowest) {
        if (c.y == ground) {
            standing.push_back(c);
        }
    }
    // For bottom cells in columns 0, 1 and 2, the feet go under 0 and 2. A single standing cell
    // gets one pair.
    std::vector<GridCell> chosen{standing.front()};
    if (standing.size() > 1) {
        chosen.push_back(standing.back());
    }
    // A fully transparent foot colour means the design sets none, and a slightly darker body
    // colour is used.
    const Rgba colour = rig.entry.feet.a > 0 ? rig.entry.feet : rig.entry.body.Darker(0.07f);
    for (const GridCell c : chosen) {
        const Vec2 centre = CellCentre(c);
        for (const double dx : {-11.0, 11.0}) {
            // Feet reach 19.5 + 4.4 = 23.9 units below the cell centre. The body, painted
            // afterwards, ends at about 21.7, so only the toes show.
            part.AddOutlined(Shape::Ellipse(centre + Vec2{dx, -19.5}, 6.2, 4.4), colour,
                             Rim(colour), 1.4);
        }
    }
}

void AddQuills(Rig& rig, Part& part) {
    const Rgba colour = rig.entry.accent;
    for (const GridCell c : OtherCells(rig.body)) {
        const Vec2 centre = CellCentre(c);
        for (const Side side : {Side::Left, Side::Right, Side::Up, Side::Down}) {
            if (HasNeighbour(rig.body, c, side) || side == Side::Down) {
                continue;
            }
            // across is out turned a quarter turn to the left, so the same offsets work along each
            // side.
            const Vec2 out = SideVector(side);
            const Vec2 across{-out.y, out.x};
            for (const double t : {-15.0, -3.0, 9.0}) {
                // The base lies 18 units out, where the body painted later hides it. The tip
                // reaches 31 units, 7 past the cell's edge, and must stay within the margin of 8
                // that Draw leaves around the cells, since the body's own box does not widen the
                // drawing.
                const Vec2 base = centre + out * 18.0 + across * t;
                part.AddOutlined(Shape::Polygon({base + across * -6.0, base + across * 6.0,
                                                 base + out * 13.0 + across * 3.0}),
                                 colour, Rim(colour), 1.3);
            }
        }
    }
}

// Markings are clipped to this slightly smaller figure so that they do not cover the dark outline.
Shape Inside(const Rig& rig) {
    return rig.figure.Grown(-1.2);
}

// Paints the markings over the finished body colour, clipped to the figure. The random styles draw
// from the Rig's one generator, so adding or removing a draw shifts the marks that follow it on
// the same animal.
void AddPattern(Rig& rig, Part& part) {
    const AnimalDesign& entry = rig.entry;
    const Shape inside = Inside(rig);
    const Rgba accent = entry.accent;
    const Frame f{rig.face};
    switch (entry.pattern) {
        case PatternStyle::None:
        case PatternStyle::Claws:
            break;
        case PatternStyle::Socks: {
            // Starts above the highest row so that the first cell lowers it. Cells in the bottom
            // row count as legs and the others as arms.
            int ground = rig.body.rows;
            for (const GridCell c : rig.body.cells) {
                ground = std::min(ground, c.y);
            }
            std::vector<GridCell> legs;
            for (const GridCell c : OtherCells(rig.body)) {
                if (c.y == ground) {
                    legs.push_back(c);
                } else {
                    // An arm: a dark round patch low on the cell.
                    part.Add(
                        Shape::Ellipse(CellCentre(c) + Vec2{0, -6}, 15, 12).Intersected(inside),
                        accent);
                }
            }
            for (const GridCell c : legs) {
                // The same 11 unit offset as the feet, so each sock sits above a foot.
                for (const double dx : {-11.0, 11.0}) {
                    part.Add(
                        Shape::Ellipse(CellCentre(c) + Vec2{dx, -15}, 9, 11).Intersected(inside),
                        accent);
                }
            }
            break;
        }
        case PatternStyle::Spots:
            for (const GridCell c : OtherCells(rig.body)) {
                const Vec2 centre = CellCentre(c);
                const int count = rig.rng.Between(1, 2);
                for (int i = 0; i < count; ++i) {
                    const Vec2 at = centre + Vec2{rig.rng.Range(-12, 12), rig.rng.Range(-10, 12)};
                    const double r = rig.rng.Range(3.5, 6.0);
                    part.Add(Shape::Circle(at, r).Intersected(inside), accent.WithAlpha(0.85f));
                }
            }
            break;
        case PatternStyle::Dots:
            for (const GridCell c : OtherCells(rig.body)) {
                const Vec2 centre = CellCentre(c);
                for (int i = 0; i < 3; ++i) {
                    const Vec2 at = centre + Vec2{rig.rng.Range(-13, 13), rig.rng.Range(-8, 14)};
                    part.Add(Shape::Circle(at, rig.rng.Range(2.0, 3.0)).Intersected(inside),
                             accent.WithAlpha(0.9f));
                }
            }
            break;
        case PatternStyle::Patches:
            for (const GridCell c : OtherCells(rig.body)) {
                const Vec2 centre = CellCentre(c);
                const Vec2 at = centre + Vec2{rig.rng.Range(-9, 9), rig.rng.Range(-6, 10)};
                Shape patch = Shape::Circle(at, rig.rng.Range(7, 10));
                for (int i = 0; i < 2; ++i) {
                    // The smaller circles are at most about 9.2 units from the first centre, and
                    // the radii add up to at least 11, so the three always overlap into one patch.
                    patch = patch.United(
                        Shape::Circle(at + Vec2{rig.rng.Range(-7, 7), rig.rng.Range(-6, 6)},
                                      rig.rng.Range(4, 7)));
                }
                part.Add(patch.Intersected(inside), accent);
            }
            break;
        case PatternStyle::Stripes: {
            const Rgba stripe = accent.WithAlpha(0.8f);
            for (const GridCell c : OtherCells(rig.body)) {
                const Vec2 centre = CellCentre(c);
                // Stripes grow inwards from open sides only; on a shared side they would show as
                // marks across the middle of the body.
                for (const Side side : {Side::Up, Side::Down, Side::Left, Side::Right}) {
                    if (HasNeighbour(rig.body, c, side)) {
                        continue;
                    }
                    const Vec2 out = SideVector(side);
                    const Vec2 across{-out.y, out.x};
                    for (const double t : {-10.0, 2.0, 13.0}) {
                        // Each stripe starts 23 units out and runs 12 towards the centre,
                        // narrowing from radius 3 to 1. Its outer end is cut off by the clipping,
                        // so it appears to come round from the back.
                        const Vec2 edge = centre + out * 23.0 + across * t;
                        part.Add(Shape::Tapered({edge, edge - out * 12.0 + across * 1.5}, 3.0, 1.0)
                                     .Intersected(inside),
                                 stripe);
                    }
                }
            }
            // Forehead marks.
            for (const double dx : {-5.0, 0.0, 5.0}) {
                part.Add(f.Tapered({{dx, 21}, {dx * 0.8, 14}}, 1.8, 0.8).Intersected(inside),
                         stripe);
            }
            break;
        }
        case PatternStyle::Shell: {
            // The shell goes on the cell with the most neighbours: in a row of three that is the
            // middle one. Only a higher count replaces the choice, so among equals the earlier
            // cell wins.
            GridCell middle = rig.body.cells.front();
            int best = -1;
            for (const GridCell c : rig.body.cells) {
                int n = 0;
                for (const Side s : {Side::Left, Side::Right, Side::Up, Side::Down}) {
                    n += HasNeighbour(rig.body, c, s) ? 1 : 0;
                }
                if (n > best) {
                    best = n;
                    middle = c;
                }
            }
            const Vec2 centre = CellCentre(middle);
            const Rgba line = palette::ShellLine;
            part.AddOutlined(Shape::Circle(centre, 25), accent, line, 2.0);
            std::vector<Vec2> hex;
            for (int i = 0; i < 6; ++i) {
                // Six corners 9 units from the centre, beginning at 30 degrees, so one corner
                // points straight up.
                hex.push_back(centre + Rotated({9, 0}, 30 + 60 * i));
            }
            const Shape plate = Shape::Polygon(hex);
            part.Add(plate.Grown(0.2), accent.Lighter(0.25f));
            // Taking the absolute distance to the plate's edge less 0.9 leaves a band 1.8 units
            // wide along the edge. The plate is captured by value because the new Shape may call
            // the function after this scope ends, and the box grows by 1 to hold the outer half of
            // the band.
            part.Add(
                Shape([plate](Vec2 p) { return std::abs(plate(p)) - 0.9; }, plate.Box().Grown(1)),
                line);
            // Lines run from each corner to radius 23, just short of the shell's edge at 25.
            for (int i = 0; i < 6; ++i) {
                part.Add(Shape::Capsule(hex[static_cast<std::size_t>(i)],
                                        centre + Rotated({23, 0}, 30 + 60 * i), 0.9),
                         line);
            }
            break;
        }
        case PatternStyle::Quills: {
            // A threshold of 0.5 puts the coat's edge on the cell borders, so clipping to the
            // figure decides its outer shape while the side towards the face stays soft.
            Shape coat = Blob(OtherCells(rig.body), 6, 0.5).Intersected(inside);
            part.Add(coat, accent);
            for (const GridCell c : OtherCells(rig.body)) {
                const Vec2 centre = CellCentre(c);
                for (int i = 0; i < 5; ++i) {
                    const Vec2 at = centre + Vec2{rig.rng.Range(-14, 14), rig.rng.Range(-12, 14)};
                    part.Add(Shape::Capsule(at, at + Vec2{3, 4}, 0.9).Intersected(coat),
                             accent.Lighter(0.3f));
                }
            }
            break;
        }
        case PatternStyle::Wool:
            for (const GridCell c : OtherCells(rig.body)) {
                const Vec2 centre = CellCentre(c);
                for (const Vec2 at :
                     {Vec2{-10, 8}, Vec2{8, 10}, Vec2{0, -4}, Vec2{-11, -12}, Vec2{11, -10}}) {
                    // Each curl is an open arc from 20 to 250 degrees, a little under two thirds
                    // of a circle.
                    part.Add(Shape::Polyline(Shape::ArcPoints(centre + at, 4, 20, 250, 8), 0.9)
                                 .Intersected(inside),
                             entry.body.Darker(0.12f));
                }
            }
            break;
        case PatternStyle::Wing: {
            // The wing sits on the second cell. With a single cell it shares the space with the
            // face, so it shrinks to 0.6 and moves to the lower right.
            const GridCell cell = rig.body.cells.size() > 1 ? rig.body.cells[1] : rig.body.face;
            const bool alone = rig.body.cells.size() == 1;
            const Vec2 at = CellCentre(cell) + (alone ? Vec2{13, -11} : Vec2{2, -1});
            const double size = alone ? 0.6 : 1.0;
            const Rgba wing = entry.body.Darker(0.06f);
            // A wing: a rounded top and three feather tips along the bottom.
            Shape shape = Shape::Ellipse(at + Vec2{0, 3} * size, 13 * size, 8 * size);
            for (const double dx : {-8.0, 0.0, 8.0}) {
                // The outer two feather tips hang lower than the middle one: at dx = 8 the drop is
                // 3 + 1.6 = 4.6 before scaling.
                shape = shape.United(
                    Shape::Circle(at + Vec2{dx, -3 - std::abs(dx) * 0.2} * size, 5.2 * size));
            }
            part.AddOutlined(shape.Turned(-12, at).Intersected(inside), wing, Rim(entry.body), 1.2);
            break;
        }
        case PatternStyle::Chevrons:
            for (const GridCell c : OtherCells(rig.body)) {
                const Vec2 centre = CellCentre(c);
                for (const Vec2 at :
                     {Vec2{-7, 6}, Vec2{7, 6}, Vec2{0, -4}, Vec2{-7, -13}, Vec2{7, -13}}) {
                    const Vec2 p = centre + at;
                    // Three points make a small V that opens upwards, like a scale.
                    part.Add(Shape::Polyline(
                                 {p + Vec2{-3, 1.5}, p + Vec2{0, -1.5}, p + Vec2{3, 1.5}}, 0.9)
                                 .Intersected(inside),
                             accent);
                }
            }
            break;
    }
}

// Builds the body from back to front: shadow, feet, quills, outlined figure, belly, face disc,
// markings, then shading. Feet and quills must come before the figure so that it hides their inner
// ends, and the shading comes last so that it tints the markings as well.
Part BodyPart(Rig& rig) {
    const AnimalDesign& entry = rig.entry;
    Part part{"body", "body", {}};
    part.Add(rig.figure.Moved({0, -3}).Grown(0.5), palette::Shadow.WithAlpha(0.16f), 7.0);
    AddFeet(rig, part);
    if (entry.pattern == PatternStyle::Quills) {
        AddQuills(rig, part);
    }
    part.AddOutlined(rig.figure, entry.body, Rim(entry.body), 1.8);
    const Shape inside = Inside(rig);
    if (entry.hasBelly) {
        const Rgba belly = Rgba::Mix(entry.body, entry.belly, 0.65f);
        if (rig.body.cells.size() == 1) {
            part.Add(Shape::Ellipse(rig.face + Vec2{0, -10}, 14, 9).Intersected(inside), belly);
        } else if (entry.faceDisc && entry.belly == palette::White) {
            // The high threshold keeps the white front about 8.6 units inside straight edges,
            // leaving a broad border of body colour.
            part.Add(Blob(OtherCells(rig.body), 8, 0.86).Intersected(inside), entry.belly);
        } else {
            std::vector<GridCell> underside;
            // Collects the bottom row without the face cell. When the face is the only cell on the
            // ground the list stays empty and no belly is painted, as Blob needs a cell.
            int ground = rig.body.rows;
            for (const GridCell c : rig.body.cells) {
                ground = std::min(ground, c.y);
            }
            for (const GridCell c : rig.body.cells) {
                if (c.y == ground && c != rig.body.face) {
                    underside.push_back(c);
                }
            }
            if (!underside.empty()) {
                // Before the move the blob's top is about 22 units above the cell centre; lowered
                // by 21 it ends about 1 above, so the belly fills the lower half. Shrinking the
                // clip shape by 3 more keeps body colour visible around it.
                part.Add(Blob(underside, 8, 0.6).Moved({0, -21}).Intersected(inside.Grown(-3)),
                         belly);
            }
        }
    }
    if (entry.faceDisc) {
        part.Add(Shape::Ellipse(rig.face + Vec2{0, -1}, 17, 14.5).Intersected(inside), entry.belly);
    }
    AddPattern(rig, part);
    // Soft shading: a darker rim along the bottom, a sheen along the top.
    part.Add(rig.figure.Without(rig.figure.Moved({0, 3.5})),
             entry.body.Darker(0.1f).WithAlpha(0.55f));
    // The inset is 1.2 + 1.5 = 2.7 units and the subtracted figure is 3.5 lower, so a line about
    // 0.8 thick remains along upper edges, just inside the outline.
    part.Add(inside.Grown(-1.5).Without(rig.figure.Moved({0, -3.5})),
             palette::White.WithAlpha(0.35f));
    return part;
}

// ---- Face ----

struct EyeLayout {
    // Relative to the centre of the face; the right eye uses the same numbers with x negated.
    Vec2 left{-10, 3};
    double rx = 3.8;
    double ry = 4.6;
};

// The markings, closed lids and open eyes take their positions from here, so they stay aligned.
// Later cases override earlier ones: big eyes on stalks still get the small stalk size. The
// EyeBumps position repeats the bumps in Figure, and the Stalk position repeats the eyeball in
// DrawEar, so change them together.
EyeLayout EyesOf(const AnimalDesign& entry) {
    EyeLayout eyes;
    if (entry.eyes == EyeStyle::Big || entry.eyes == EyeStyle::Ring) {
        eyes.rx = 4.6;
        eyes.ry = 5.4;
    }
    if (entry.ears == EarStyle::EyeBumps) {
        eyes.left = {-11, 17};
    }
    if (entry.ears == EarStyle::Stalk) {
        eyes.left = {-12, 33};
        eyes.rx = 3.2;
        eyes.ry = 3.6;
    }
    return eyes;
}

void AddWhiskers(Part& part, const Frame& f) {
    const Rgba colour = palette::Ink.WithAlpha(0.45f);
    for (const Frame side : {f, f.Mirrored()}) {
        part.Add(side.Line({{15, -5}, {25, -3}}, 0.55), colour);
        part.Add(side.Line({{15, -7.5}, {25, -9}}, 0.55), colour);
    }
}

// Two arcs that sag from 200 to 340 degrees, side by side, form a soft "w" below the nose. Only
// their centres go through the frame, so this suits the upright face frame and not a turned one.
void AddSmallMouth(Part& part, const Frame& f, double y) {
    const Rgba ink = palette::Ink;
    part.Add(Shape::Polyline(Shape::ArcPoints(f.At({-2.4, y}), 2.4, 200, 340, 8), 0.7), ink);
    part.Add(Shape::Polyline(Shape::ArcPoints(f.At({2.4, y}), 2.4, 200, 340, 8), 0.7), ink);
}

// Paints nose and mouth for the chosen style in the upright face frame. Within a style the light
// pad comes first, then the details on top of it.
void AddMuzzle(const Rig& rig, Part& part, const Frame& f) {
    const AnimalDesign& entry = rig.entry;
    const Rgba ink = palette::Ink;
    const Rgba light = Rgba::Mix(entry.body, entry.belly, 0.85f);
    // The small highlight up and to the left makes the nose look shiny; its size follows the
    // nose's own radii.
    auto darkNose = [&](Vec2 at, double rx, double ry) {
        part.Add(f.Ellipse(at, rx, ry), ink);
        part.Add(f.Ellipse(at + Vec2{-1, 0.8}, rx * 0.35, ry * 0.3),
                 palette::White.WithAlpha(0.7f));
    };
    switch (entry.muzzle) {
        case MuzzleStyle::Dog:
            // A face disc already gives the light background, so the separate pad is left out.
            if (!entry.faceDisc) {
                part.Add(f.Ellipse({0, -7}, 9, 6.5), light);
            }
            darkNose({0, -4}, 3.4, 2.5);
            part.Add(f.Line({{0, -5.5}, {0, -7}}, 0.7), ink);
            AddSmallMouth(part, f, -7);
            break;
        case MuzzleStyle::Bear:
            part.Add(f.Ellipse({0, -7}, 10, 7.5),
                     entry.accent == palette::Charcoal ? palette::White : light);
            darkNose({0, -4.5}, 4, 3);
            part.Add(f.Line({{0, -6}, {0, -8}}, 0.7), ink);
            AddSmallMouth(part, f, -8);
            break;
        case MuzzleStyle::Cat:
            // A triangle pointing down, grown by 0.8 to round its corners.
            part.Add(f.Polygon({{-2.6, -2.6}, {2.6, -2.6}, {0, -5}}).Grown(0.8), palette::NosePink);
            AddSmallMouth(part, f, -5.8);
            AddWhiskers(part, f);
            break;
        case MuzzleStyle::Bunny:
            part.Add(f.Ellipse({0, -4}, 2.4, 1.7), palette::NosePink);
            part.Add(f.Line({{0, -5}, {0, -7}}, 0.6), ink);
            AddSmallMouth(part, f, -7);
            AddWhiskers(part, f);
            break;
        case MuzzleStyle::Mouse:
            part.Add(f.Ellipse({0, -3.8}, 2.8, 2.1), palette::NosePink);
            AddSmallMouth(part, f, -6);
            AddWhiskers(part, f);
            break;
        case MuzzleStyle::Pig:
            part.AddOutlined(f.Ellipse({0, -6}, 7.5, 5.2), entry.body.Darker(0.06f),
                             Rim(entry.body), 1.1);
            part.Add(f.Ellipse({-2.5, -6}, 1.2, 1.9), Rim(entry.body));
            part.Add(f.Ellipse({2.5, -6}, 1.2, 1.9), Rim(entry.body));
            part.Add(Shape::Polyline(Shape::ArcPoints(f.At({0, -10}), 3, 220, 320, 8), 0.7), ink);
            break;
        case MuzzleStyle::Beak:
            part.AddOutlined(f.Polygon({{-4.2, -2.5}, {4.2, -2.5}, {0, -8.5}}).Grown(1.0),
                             palette::Beak, Rim(palette::Beak), 0.9);
            part.Add(f.Ellipse({-1.2, -3.6}, 1.6, 0.8), palette::White.WithAlpha(0.6f));
            break;
        case MuzzleStyle::Bill:
            part.AddOutlined(f.Ellipse({0, -6}, 8.5, 4.2), palette::Beak, Rim(palette::Beak), 0.9);
            part.Add(f.Line({{-5.5, -6}, {5.5, -6}}, 0.5), Rim(palette::Beak));
            part.Add(f.Ellipse({-2.5, -4.3}, 1, 0.6), Rim(palette::Beak));
            part.Add(f.Ellipse({2.5, -4.3}, 1, 0.6), Rim(palette::Beak));
            break;
        case MuzzleStyle::Smile:
            part.Add(Shape::Polyline(Shape::ArcPoints(f.At({0, -1}), 8.5, 215, 325, 12), 0.9), ink);
            break;
        case MuzzleStyle::Monkey:
            part.Add(f.Ellipse({-1.6, -4}, 0.9, 1.2), ink);
            part.Add(f.Ellipse({1.6, -4}, 0.9, 1.2), ink);
            part.Add(Shape::Polyline(Shape::ArcPoints(f.At({0, -3}), 6, 220, 320, 10), 0.8), ink);
            break;
        case MuzzleStyle::Seal:
            part.Add(f.Circle({-3.3, -7}, 4), light);
            part.Add(f.Circle({3.3, -7}, 4), light);
            // Three dots are listed for one side, and negating x repeats them on the other.
            for (const Vec2 dot : {Vec2{-4.6, -6}, Vec2{-2.6, -8.4}, Vec2{-5.2, -8.6}}) {
                part.Add(f.Circle(dot, 0.55), ink.WithAlpha(0.6f));
                part.Add(f.Circle({-dot.x, dot.y}, 0.55), ink.WithAlpha(0.6f));
            }
            darkNose({0, -4}, 3, 2.2);
            AddWhiskers(part, f);
            break;
        case MuzzleStyle::Beaver:
            part.Add(f.Ellipse({0, -7}, 9, 6.5), light);
            // The tooth is painted before the nose and mouth so that the mouth line lies over its
            // upper edge.
            part.AddOutlined(Shape::RoundRect(f.At({0, -11}), 2.6, 2.4, 0.8), palette::White,
                             Rim(entry.body), 0.8);
            part.Add(f.Line({{0, -9}, {0, -13}}, 0.35), Rim(entry.body));
            darkNose({0, -4}, 3.4, 2.4);
            AddSmallMouth(part, f, -6.5);
            break;
        case MuzzleStyle::Lamb:
            part.Add(f.Polygon({{-2.6, -3}, {2.6, -3}, {0, -5.2}}).Grown(0.8), palette::NosePink);
            part.Add(f.Line({{0, -5.5}, {0, -7.2}}, 0.6), ink);
            AddSmallMouth(part, f, -7.2);
            break;
    }
}

// Holds what stays visible during a blink: eye markings, cheeks, muzzle and closed lids. The open
// eyes are a part of their own, drawn above this one.
Part FacePart(const Rig& rig) {
    const AnimalDesign& entry = rig.entry;
    const Frame f{rig.face};
    const EyeLayout eyes = EyesOf(entry);
    Part part{"face", "head", {}};
    // Markings around the eyes sit under the eyes.
    for (const Frame side : {f, f.Mirrored()}) {
        // The layout stores the left eye, but the plain frame draws the right side, so x is
        // negated: -10 becomes 10, and the mirrored frame turns it back to -10.
        const Vec2 eye{-eyes.left.x, eyes.left.y};
        switch (entry.eyes) {
            case EyeStyle::Patch:
                part.Add(side.Ellipse(eye + Vec2{0.5, -1}, 5.6, 7.2, -25), entry.accent);
                break;
            case EyeStyle::Ring:
                part.AddOutlined(side.Circle(eye, 8), palette::Cream, entry.accent, 1.4);
                break;
            case EyeStyle::Mask:
                part.Add(side.Ellipse(eye + Vec2{1, -0.5}, 8, 5.8, -10), entry.accent);
                break;
            default:
                break;
        }
        if (entry.ears == EarStyle::EyeBumps) {
            part.Add(side.Circle(eye, 6.2), palette::White);
        }
    }
    // The two mask patches end about 3 units either side of the middle; this piece joins them
    // across the nose.
    if (entry.eyes == EyeStyle::Mask) {
        part.Add(Shape::RoundRect(f.At({0, 2.5}), 4, 3, 2), entry.accent);
    }
    // Cheeks.
    const double cheek = entry.name == "Hamster" ? 1.35 : 1.0;
    for (const double dx : {-15.5, 15.5}) {
        part.Add(f.Ellipse({dx, -5}, 4.6 * cheek, 3.0 * cheek), palette::Blush.WithAlpha(0.55f),
                 1.6);
    }
    AddMuzzle(rig, part, f);
    // Closed eyes, hidden under the open ones except while blinking.
    const bool darkAround = entry.eyes == EyeStyle::Patch || entry.eyes == EyeStyle::Mask;
    // An ink line would vanish on a dark patch or mask, so the lid is white there.
    const Rgba lid = darkAround ? palette::White : palette::Ink;
    for (const double sign : {-1.0, 1.0}) {
        const Vec2 at = rig.face + Vec2{eyes.left.x * sign, eyes.left.y};
        part.Add(
            Shape::Polyline(Shape::ArcPoints(at + Vec2{0, 0.6}, eyes.rx * 0.8, 205, 335, 8), 0.75),
            lid);
    }
    return part;
}

// The part is named "eyes" because the idle animation fades the slot of that name. Renaming it
// would stop the blink.
Part EyesPart(const Rig& rig) {
    const EyeLayout eyes = EyesOf(rig.entry);
    Part part{"eyes", "head", {}};
    const bool darkAround = rig.entry.eyes == EyeStyle::Patch || rig.entry.eyes == EyeStyle::Mask;
    for (const double sign : {-1.0, 1.0}) {
        const Vec2 at = rig.face + Vec2{eyes.left.x * sign, eyes.left.y};
        // A pale ring keeps the dark eye visible against a dark marking.
        if (darkAround) {
            part.Add(Shape::Ellipse(at, eyes.rx + 1.1, eyes.ry + 1.1),
                     palette::White.WithAlpha(0.9f));
        }
        part.Add(Shape::Ellipse(at, eyes.rx, eyes.ry), palette::Ink);
        // The highlights are not mirrored: both eyes have the large one at the upper left, as if
        // lit from the same side.
        part.Add(Shape::Circle(at + Vec2{-eyes.rx * 0.3, eyes.ry * 0.35}, eyes.rx * 0.4),
                 palette::White);
        part.Add(Shape::Circle(at + Vec2{eyes.rx * 0.35, -eyes.ry * 0.35}, eyes.rx * 0.18),
                 palette::White.WithAlpha(0.8f));
    }
    return part;
}

// ---- Ears ----

// Adds one ear on the right side in frame `f` (mirrored for the left one); returns its bone
// position in that frame.
Vec2 DrawEar(const Rig& rig, Part& part, const Frame& f) {
    // The returned point is near where the ear meets the head, because the ear bone is placed
    // there and the ear turns about it. Sizes and colours depend on the muzzle, pattern and accent
    // as well as the ear style, so one style serves several animals.
    const AnimalDesign& entry = rig.entry;
    const Rgba body = entry.body;
    const Rgba rim = Rim(body);
    const Rgba pink = palette::EarPink;
    switch (entry.ears) {
        case EarStyle::None:
        case EarStyle::EyeBumps:
            return {};
        case EarStyle::Round: {
            // Monkey ears stand out at the sides of the head, not on top.
            if (entry.muzzle == MuzzleStyle::Monkey) {
                part.AddOutlined(f.Circle({23, 5}, 7.5), body, rim);
                part.Add(f.Circle({23.5, 5}, 4.3), entry.belly);
                return {20, 5};
            }
            const bool dark = entry.accent == palette::Charcoal;
            const Rgba outer = dark ? entry.accent : body;
            const double r = entry.name == "Hamster" ? 7.5 : 8.5;
            part.AddOutlined(f.Circle({14.5, 22}, r), outer, Rim(outer));
            if (!dark) {
                part.Add(f.Circle({14.8, 22.3}, r * 0.55),
                         entry.pattern == PatternStyle::Stripes ? entry.belly : pink);
            }
            return {13, 15};
        }
        case EarStyle::Big:
            part.AddOutlined(f.Circle({16, 20}, 11.5), body, rim);
            part.Add(f.Circle({16.3, 20.3}, 7.5), entry.accent);
            return {13, 15};
        case EarStyle::Fluffy: {
            Shape ear = f.Circle({18, 16}, 11);
            for (int i = 0; i < 7; ++i) {
                // Seven tufts, from -40 to 140 degrees, follow the outer rim; the side towards the
                // head stays smooth.
                const double a = -40 + i * 30.0;
                ear = ear.United(f.Circle(Vec2{18, 16} + Rotated({10.5, 0}, a), 3.6));
            }
            part.AddOutlined(ear, body, rim);
            part.Add(f.Circle({18.5, 16.5}, 6.5), entry.accent);
            return {14, 12};
        }
        case EarStyle::Pointy: {
            const bool pig = entry.muzzle == MuzzleStyle::Pig;
            // Pigs get shorter ears, and the inner triangle stays 6 units below whichever tip is
            // used.
            const double tip = pig ? 29 : 34;
            part.AddOutlined(f.Polygon({{5, 16}, {21, 12}, {17, tip}}).Grown(1.6), body, rim);
            const Rgba inner = entry.muzzle == MuzzleStyle::Cat && entry.faceDisc
                                   ? palette::Cream
                                   : (entry.eyes == EyeStyle::Mask ? entry.accent : pink);
            part.Add(f.Polygon({{9.5, 17}, {17.5, 15}, {16, tip - 6}}).Grown(0.8), inner);
            return {13, 16};
        }
        case EarStyle::Tuft: {
            part.AddOutlined(f.Polygon({{6, 17}, {18, 14}, {17, 36}}).Grown(1.5), body, rim);
            part.Add(f.Polygon({{9.5, 18}, {15.5, 16.5}, {16, 30}}).Grown(0.6),
                     entry.pattern == PatternStyle::Chevrons ? entry.accent : pink);
            part.Add(f.Ellipse({17, 37}, 2.2, 4, -10), Rim(body));
            return {12, 17};
        }
        case EarStyle::Long: {
            // With the Lamb muzzle, long ears are shorter and sit lower: a half height of 11
            // instead of 16.
            const bool llama = entry.muzzle == MuzzleStyle::Lamb;
            const Vec2 centre = llama ? Vec2{11, 28} : Vec2{9, 35};
            const double ry = llama ? 11 : 16;
            part.AddOutlined(f.Ellipse(centre, 6.3, ry, -8), body, rim);
            part.Add(f.Ellipse(centre + Vec2{0.2, -1}, 3.2, ry - 4.5, -8),
                     llama ? entry.accent.Lighter(0.3f) : entry.accent);
            return {8, 19};
        }
        case EarStyle::Floppy: {
            part.AddOutlined(f.Ellipse({21, 8}, 7.5, 13.5, 15), entry.accent, Rim(entry.accent));
            part.Add(f.Ellipse({20.5, 9}, 3.5, 8, 15), entry.accent.Lighter(0.18f));
            return {18, 19};
        }
        case EarStyle::Small:
            part.AddOutlined(f.Circle({14, 19.5}, 5.5), body, rim);
            part.Add(f.Circle({14.2, 19.7}, 3), entry.accent.Lighter(0.2f));
            return {13, 17};
        case EarStyle::Crest:
            part.AddOutlined(f.Ellipse({-3.2, 26}, 2.4, 5.5, 110), body.Darker(0.06f), rim, 1.2);
            part.AddOutlined(f.Ellipse({0, 28}, 2.6, 6.5, 90), body.Darker(0.06f), rim, 1.2);
            part.AddOutlined(f.Ellipse({3.2, 26}, 2.4, 5.5, 70), body.Darker(0.06f), rim, 1.2);
            return {0, 20};
        case EarStyle::Nub:
            part.AddOutlined(f.Ellipse({20, 14}, 6.5, 3.6, 20), body, rim);
            part.Add(f.Ellipse({20, 14}, 3.5, 1.8, 20), pink);
            part.AddOutlined(f.Line({{7, 18}, {8.5, 29}}, 2.2), entry.accent, Rim(entry.accent),
                             1.2);
            part.AddOutlined(f.Circle({8.5, 30.5}, 3.8), entry.accent, Rim(entry.accent), 1.2);
            return {9, 17};
        case EarStyle::Antler: {
            const Rgba antler = palette::Bark.Lighter(0.2f);
            part.AddOutlined(f.Ellipse({20, 14}, 7, 3.6, 25), body, rim);
            part.Add(f.Ellipse({20, 14}, 3.8, 1.8, 25), pink);
            part.AddOutlined(f.Line({{8, 18}, {11, 28}, {10, 37}}, 1.9), antler, Rim(antler), 1.1);
            part.AddOutlined(f.Line({{10.6, 27}, {17, 31}}, 1.6), antler, Rim(antler), 1.1);
            part.AddOutlined(f.Line({{10.3, 33}, {5.5, 36.5}}, 1.4), antler, Rim(antler), 1.1);
            return {9, 17};
        }
        case EarStyle::Curl: {
            std::vector<Vec2> spiral;
            for (int i = 0; i <= 24; ++i) {
                const double t = i / 24.0;
                // Winds 560 degrees clockwise from the top, a little over one and a half turns,
                // while the radius shrinks from 7.5 to 2.
                const double a = (90 - 560 * t) * kPi / 180.0;
                const double r = 7.5 - 5.5 * t;
                spiral.push_back({19 + r * std::cos(a), 13 + r * std::sin(a)});
            }
            const Rgba horn = entry.accent.Lighter(0.35f);
            part.AddOutlined(f.Line(spiral, 2.3), horn, Rim(horn), 1.2);
            return {15, 16};
        }
        case EarStyle::Stalk: {
            part.AddOutlined(f.Line({{9, 18}, {11, 30}}, 1.9), entry.accent, Rim(entry.accent),
                             1.2);
            // The eyeball's centre must equal the Stalk position in EyesOf, where the pupil is
            // drawn.
            part.AddOutlined(f.Circle({12, 33}, 5.2), palette::White, Rim(entry.body), 1.3);
            return {10, 20};
        }
    }
    return {};
}

// Draws the ears and records their bones, which Draw later turns into skeleton bones. Floppy ears
// hang over the face and go in front; other styles go behind the body, which hides where they
// join.
void AddEars(Rig& rig) {
    if (rig.entry.ears == EarStyle::None || rig.entry.ears == EarStyle::EyeBumps) {
        return;
    }
    const Frame right{rig.face};
    const bool front = rig.entry.ears == EarStyle::Floppy;
    auto& target = front ? rig.front : rig.behind;
    // A crest is one piece in the middle. It takes the name earL so that it gets that bone's
    // twitch, and no earR bone is made.
    if (rig.entry.ears == EarStyle::Crest) {
        Part crest{"earL", "earL", {}};
        rig.boneAt["earL"] = right.At(DrawEar(rig, crest, right));
        target.push_back(std::move(crest));
        return;
    }
    Part left{"earL", "earL", {}};
    // The bone point comes back in local coordinates, so it must pass through the same mirrored
    // frame the ear was drawn in.
    rig.boneAt["earL"] = right.Mirrored().At(DrawEar(rig, left, right.Mirrored()));
    Part rightEar{"earR", "earR", {}};
    rig.boneAt["earR"] = right.At(DrawEar(rig, rightEar, right));
    target.push_back(std::move(left));
    target.push_back(std::move(rightEar));
}

// ---- Tail ----

void AddTail(Rig& rig) {
    const AnimalDesign& entry = rig.entry;
    if (entry.tail == TailStyle::None) {
        return;
    }
    // The tail lies behind the body, so one that grew towards an occupied cell would be hidden.
    // The design is rejected instead.
    if (HasNeighbour(rig.body, rig.body.tail, entry.tailSide)) {
        throw std::invalid_argument(entry.name + ": the tail would grow into another cell");
    }
    // In the frame below, local x leads away from the body, so tail shapes use x for length
    // whichever side they grow from. The origin is 20 units from the cell centre, 4 inside its
    // edge, so the body painted over it covers the joint.
    const Vec2 out = SideVector(entry.tailSide);
    const bool vertical = out.x == 0;
    // Curls go up for sideways tails and to the right for tails that point up or down.
    const Frame f{CellCentre(rig.body.tail) + out * (kHalf - 4.0), out,
                  vertical ? Vec2{1, 0} : Vec2{0, 1}};
    const Rgba body = entry.body;
    const Rgba rim = Rim(body);
    Part part{"tail", "tail", {}};
    switch (entry.tail) {
        case TailStyle::None:
            return;
        case TailStyle::Thin:
            part.AddOutlined(f.Tapered({{-2, 0}, {7, 1}, {13, 5}, {16, 11}, {15.5, 16}}, 3.0, 2.0),
                             body, rim, 1.5);
            break;
        case TailStyle::Fluffy: {
            const Shape plume = f.Ellipse({13, 14}, 19, 11, 58).United(f.Circle({6, 2}, 6.5));
            part.AddOutlined(plume, body, rim, 1.6);
            // The coloured tip is clipped to the plume shrunk by 1, which leaves the outline free.
            part.Add(f.Ellipse({22, 29}, 8, 6.5, 58).Intersected(plume.Grown(-1)), entry.accent);
            break;
        }
        case TailStyle::Bob: {
            Shape puff = f.Circle({3, 0}, 6.5);
            // Six small circles, one each 60 degrees, give the round tail a bumpy edge.
            for (int i = 0; i < 6; ++i) {
                puff = puff.United(f.Circle(Vec2{3, 0} + Rotated({5.5, 0}, i * 60.0), 2.8));
            }
            part.AddOutlined(puff, palette::White, Rim(palette::Snow), 1.3);
            break;
        }
        case TailStyle::Curly: {
            std::vector<Vec2> spiral;
            for (int i = 0; i <= 30; ++i) {
                const double t = i / 30.0;
                const double a = (-90 + 600 * t) * kPi / 180.0;
                const double r = 1.5 + 4.5 * (1 - t);
                // The spiral turns 600 degrees while its radius falls from 6 to 1.5 and its centre
                // drifts from x = 6 to x = 2, back towards the body, so the loops do not lie
                // exactly on one another.
                spiral.push_back({6 + r * std::cos(a) + 4 * (1 - t) - 4, 4 + r * std::sin(a)});
            }
            // The spiral starts at (6, -2), away from the body; this extra first point joins it to
            // the root.
            spiral.insert(spiral.begin(), Vec2{-1, 0});
            part.AddOutlined(f.Line(spiral, 1.7), body, rim, 1.2);
            break;
        }
        case TailStyle::Feather:
            for (const double a : {35.0, 5.0, -25.0}) {
                part.AddOutlined(f.Ellipse(Rotated({7, 0}, a), 7.5, 3.4, a), body.Darker(0.05f),
                                 rim, 1.3);
            }
            break;
        case TailStyle::Ringed: {
            const Shape tube = f.Tapered({{-2, 0}, {10, 3}, {20, 9}}, 5.5, 4.0);
            part.AddOutlined(tube, body, rim, 1.5);
            for (const double t : {6.0, 14.0}) {
                part.Add(f.Ellipse({t, 1.8 + t * 0.3}, 2.4, 7, 25).Intersected(tube),
                         entry.pattern == PatternStyle::Stripes ? entry.accent : entry.accent);
            }
            part.Add(f.Circle({20, 9}, 4.0).Intersected(tube), entry.accent);
            break;
        }
        case TailStyle::Paddle: {
            const Shape paddle = f.Ellipse({11, 0}, 11.5, 7.5);
            part.AddOutlined(paddle, entry.accent, Rim(entry.accent), 1.5);
            for (const double t : {6.0, 11.0, 16.0}) {
                part.Add(f.Line({{t, -6}, {t + 2, 6}}, 0.5).Intersected(paddle),
                         entry.accent.Lighter(0.25f));
            }
            part.Add(f.Line({{2, -2}, {20, 2}}, 0.5).Intersected(paddle),
                     entry.accent.Lighter(0.25f));
            break;
        }
        case TailStyle::Flipper:
            part.AddOutlined(f.Ellipse({6, 4}, 7, 3.5, 35), body.Darker(0.1f), rim, 1.3);
            part.AddOutlined(f.Ellipse({6, -4}, 7, 3.5, -35), body.Darker(0.1f), rim, 1.3);
            break;
        case TailStyle::Taper:
            part.AddOutlined(f.Tapered({{-3, 0}, {8, 1}, {16, 5}, {20, 11}, {17, 15}}, 6.0, 1.5),
                             body, rim, 1.6);
            break;
        case TailStyle::Tassel:
            part.AddOutlined(f.Line({{-1, 0}, {7, -2}, {12, -6}}, 1.3), body.Darker(0.1f), rim,
                             1.0);
            part.AddOutlined(f.Ellipse({13.5, -9}, 3, 4.5, 60), entry.accent, Rim(entry.accent),
                             1.1);
            break;
        case TailStyle::Stub:
            part.AddOutlined(f.Polygon({{-2, -4}, {-2, 4}, {8, 0}}).Grown(1.5), body, rim, 1.4);
            break;
    }
    // The tail wags about its root, the frame's origin.
    rig.boneAt["tail"] = f.origin;
    // Goes to the front of the list so that the tail is drawn first, beneath any ears that are
    // also behind the body.
    rig.behind.insert(rig.behind.begin(), std::move(part));
}

// Rounds outwards to half units, which are whole pixels at 2 per unit: 3.3 to 7.2 becomes 3.0 to
// 7.5. Nothing is cut off, and a slot's size matches its picture exactly.
Bounds PixelAligned(Bounds box) {
    const double s = AnimalArt::kPixelsPerUnit;
    return {std::floor(box.minX * s) / s, std::floor(box.minY * s) / s, std::ceil(box.maxX * s) / s,
            std::ceil(box.maxY * s) / s};
}

// Paints a part into a picture the size of the box and describes it as a slot. The slot's centre
// is relative to its bone: a box from (10, 30) to (20, 50) on a bone at (12, 30) gets (3, 10).
// Whatever the part has outside the box is lost.
SkeletonSlot Render(const Part& part, const Bounds& box, Vec2 boneWorld) {
    Canvas canvas(box.maxX - box.minX, box.maxY - box.minY, AnimalArt::kPixelsPerUnit,
                  {box.minX, box.minY});
    part.PaintOn(canvas);
    SkeletonSlot slot;
    slot.name = part.name;
    slot.bone = part.bone;
    slot.picture = std::move(canvas.Picture());
    slot.width = box.maxX - box.minX;
    slot.height = box.maxY - box.minY;
    slot.centre = Vec2{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2} - boneWorld;
    return slot;
}

}  // namespace

// The order matters: ears and tail first, since their boxes and bones are needed; then the drawing
// rectangle; then its centre; and only then bones and slots, which are stored relative to it. The
// variant changes nothing but the length of the idle loop.
AnimalArt AnimalArtist::Draw(const AnimalDesign& entry, int variant) {
    AnimalArt art;
    art.entry = entry;
    art.body = AnimalBody::Of(entry);
    const Shape blob = Blob(art.body.cells, 7.5, 0.62);
    Rig rig{entry,
            art.body,
            CellCentre(art.body.face),
            Rng::Derived(0x5EED5, entry.name),
            blob,
            Figure(entry, art.body, blob),
            {},
            {},
            {}};
    AddEars(rig);
    AddTail(rig);
    Part body = BodyPart(rig);
    Part face = FacePart(rig);
    Part eyes = EyesPart(rig);

    // The body's box is not added here. The margin of 8 units around the cells has to hold its
    // shadow, quills and wool, while the other parts widen the rectangle by their own boxes.
    Bounds drawing = Bounds{0, 0, art.body.columns * kCell, art.body.rows * kCell}.Grown(8);
    for (const Part* part : {&face, &eyes}) {
        drawing = drawing.United(part->Box());
    }
    for (const auto* group : {&rig.behind, &rig.front}) {
        for (const Part& part : *group) {
            drawing = drawing.United(part.Box());
        }
    }
    // Whole units put the centre on a multiple of half a unit, a whole pixel, so the pixel-aligned
    // slots also land on whole pixels in the rest pose.
    drawing = {std::floor(drawing.minX), std::floor(drawing.minY), std::ceil(drawing.maxX),
               std::ceil(drawing.maxY)};
    art.drawing = drawing;
    const Vec2 centre = art.Centre();

    rig.boneAt["root"] = centre;
    rig.boneAt["body"] = centre;
    rig.boneAt["head"] = rig.face;
    // Each bone follows its parent, as RestPose requires. Offsets are relative to the parent, with
    // root and body both at the centre of the drawing.
    art.bones.push_back({"root", "", {0, 0}});
    art.bones.push_back({"body", "root", {0, 0}});
    art.bones.push_back({"head", "body", rig.face - centre});
    for (const char* ear : {"earL", "earR"}) {
        if (rig.boneAt.count(ear) != 0) {
            // Ears hang from the head, so they follow its nod as well as making their own twitch.
            art.bones.push_back({ear, "head", rig.boneAt[ear] - rig.face});
        }
    }
    if (rig.boneAt.count("tail") != 0) {
        art.bones.push_back({"tail", "body", rig.boneAt["tail"] - centre});
    }

    // Slots are drawn in this order, back to front: tail and rear ears, body, face, eyes, then
    // floppy ears. The eyes must follow the face to cover its closed lids.
    for (const Part& part : rig.behind) {
        art.slots.push_back(Render(part, PixelAligned(part.Box()), rig.boneAt[part.bone]));
    }
    // The body fills the whole drawing rectangle, so its slot is centred exactly on its bone.
    art.slots.push_back(Render(body, drawing, centre));
    art.slots.push_back(Render(face, PixelAligned(face.Box()), rig.face));
    art.slots.push_back(Render(eyes, PixelAligned(eyes.Box()), rig.face));
    for (const Part& part : rig.front) {
        art.slots.push_back(Render(part, PixelAligned(part.Box()), rig.boneAt[part.bone]));
    }
    // Variants from 0 upwards cycle through five loop lengths from 2.2 to 2.8 seconds; variant 7
    // gives 2.2 + 0.15 * 2 = 2.5.
    art.motionSeconds = 2.2 + 0.15 * (variant % 5);
    return art;
}

}  // namespace levelgen
