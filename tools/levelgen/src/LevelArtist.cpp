/*
 * Paints the pictures of a level: the board background for a plan, a light or dark block tile, and
 * an obstacle chosen by kind. Shapes act as signed distances, negative inside, and y grows upward,
 * so a shape minus a copy of itself shifted up leaves a band along its lower edge. Later fills lie
 * over earlier ones, so the order of calls decides what is in front. Background and Block fill a
 * Canvas directly, while Obstacle lets a helper collect layers in a Part and then paints that over
 * a ground shadow. Random choices come from one generator made in Background and passed to
 * Decoration.
 */
#include "tools/levelgen/src/LevelArtist.h"

#include <cmath>
#include <stdexcept>

#include "tools/levelgen/src/LayoutFile.h"
#include "tools/levelgen/src/Palette.h"
#include "tools/levelgen/src/Part.h"
#include "tools/levelgen/src/Raster.h"
#include "tools/levelgen/src/Rng.h"

namespace levelgen {
namespace {

namespace p = palette;
// Cell and margin come from the layout's own constants, so the painted tray agrees with the
// picture size worked out there. The tiles and obstacles below use literal coordinates for a
// 96-unit box, so they would not follow a change of the cell size.
constexpr double kCell = LayoutFile::kCell;
constexpr double kMargin = LayoutFile::kMargin;
constexpr double kPi = 3.14159265358979323846;

// Outlines are derived from the fill colour, so a palette change carries over to them.
Rgba Rim(Rgba colour) {
    return colour.Darker(0.34f);
}

// Row 0 is the lowest row, because y grows upward. Cell (3, 2) gives x = 48 + 288 + 48 = 384 and y
// = 48 + 192 + 48 = 288.
Vec2 BlockCentre(GridCell c) {
    return {kMargin + kCell * c.x + kCell / 2, kMargin + kCell * c.y + kCell / 2};
}

// The union of the squares of the blocks, grown by `grow`, with rounded outer corners.
Shape BlockTray(const LevelPlan& plan, double grow) {
    // A row-by-row table, so the distance function can test a cell without searching the block
    // list. Blocks must lie inside the plan's columns and rows, as the index is not checked here.
    std::vector<bool> isBlock(static_cast<std::size_t>(plan.columns * plan.rows), false);
    for (const GridCell b : plan.blocks) {
        isBlock[static_cast<std::size_t>(b.y * plan.columns + b.x)] = true;
    }
    // Plain copies let the lambda capture two ints instead of the whole plan. The shape then owns
    // what it needs and can outlive the plan.
    const int columns = plan.columns;
    const int rows = plan.rows;
    // Squares that just touch give an exact distance outside their union; growing that distance
    // rounds the outer corners.
    const double half = kCell / 2;
    return Shape(
        [=](Vec2 q) {
            // The cell under q, which is -1 for a point in the left margin: x = 20 gives -28 / 96,
            // and floor makes that -1 where a cast would give 0.
            const int cx = static_cast<int>(std::floor((q.x - kMargin) / kCell));
            const int cy = static_cast<int>(std::floor((q.y - kMargin) / kCell));
            // Looking at the cell and its eight neighbours is enough near the tray, since a block
            // beyond them is at least a whole cell, 96 units, away. With no block among the nine
            // the huge start value stays, which reads as far outside.
            double best = 1e9;
            for (int y = cy - 1; y <= cy + 1; ++y) {
                for (int x = cx - 1; x <= cx + 1; ++x) {
                    if (x < 0 || y < 0 || x >= columns || y >= rows ||
                        !isBlock[static_cast<std::size_t>(y * columns + x)]) {
                        continue;
                    }
                    const Vec2 c = BlockCentre({x, y});
                    // Signed distance to one square. A point 60 right of and 50 above the centre
                    // has ax = 12 and ay = 2, so d is about 12.2; a point 10 to the right has -38
                    // and -48, so d is -38, the way to the nearest side.
                    const double ax = std::abs(q.x - c.x) - half;
                    const double ay = std::abs(q.y - c.y) - half;
                    const double d = std::hypot(std::max(ax, 0.0), std::max(ay, 0.0)) +
                                     std::min(std::max(ax, ay), 0.0);
                    best = std::min(best, d);
                }
            }
            // On the edge shared by two blocks the distance is 0, so a positive grow also closes
            // the seam between them. With grow 8, a point 5 outside a block gets -3 and belongs to
            // the tray.
            return best - grow;
        },
        Bounds{kMargin - grow, kMargin - grow, kMargin + columns * kCell + grow,
               kMargin + rows * kCell + grow});
}

// Corners alternate between the two radii, 180 / points degrees apart. With five points and the
// default turn they run tip at 90, notch at 126, tip at 162 and so on, so one tip points straight
// up.
Shape Star(Vec2 c, double outer, double inner, int points, double turn = 90) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const double a = (turn + i * 180.0 / points) * kPi / 180.0;
        const double r = i % 2 == 0 ? outer : inner;
        corners.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Shape::Polygon(corners);
}

// Five petals 72 degrees apart, the first at the top. Their centres lie at size and their radius
// is 0.75 of it, so the flower reaches 1.75 times size from its middle. The middle goes on last to
// cover the inner ends.
void Flower(Canvas& canvas, Vec2 at, double size, Rgba petal, Rgba middle) {
    for (int i = 0; i < 5; ++i) {
        canvas.Fill(Shape::Circle(at + Rotated({size, 0}, 90 + i * 72.0), size * 0.75), petal);
    }
    canvas.Fill(Shape::Circle(at, size * 0.6), middle);
}

// The vein must use the same angle as the blade, which is turned about its own centre. It stops at
// 0.8 of the half length, short of the tips.
void Leaf(Canvas& canvas, Vec2 at, double size, double angle, Rgba colour) {
    canvas.Fill(Shape::Ellipse(at, size, size * 0.5).Turned(angle, at), colour);
    canvas.Fill(Shape::Capsule(at - Rotated({size * 0.8, 0}, angle),
                               at + Rotated({size * 0.8, 0}, angle), 0.7),
                colour.Darker(0.2f));
}

// One small decoration of the chapter's ground.
void Decoration(Canvas& canvas, const ChapterTheme& theme, Rng& rng, Vec2 at) {
    const Rgba detail = theme.groundDetail;
    // Drawn before the switch, so each theme uses up this number first. It must stay within 0 to
    // 2, because the colour arrays for Autumn and Candy have three entries and are indexed with it
    // directly.
    const int kind = rng.Between(0, 2);
    // There is no default case, so a theme without a case of its own would leave the ground bare
    // at this spot.
    switch (theme.theme) {
        case ThemeId::Meadow:
            if (kind == 0) {
                Flower(canvas, at, 3.5, rng.Chance(0.5) ? p::White : p::Blossom, p::Petal);
            } else {
                // Three blades of grass that fan out and get shorter to the sides: the left one
                // starts at -4 and ends at -7.2, 8 high, while the middle one is 12 high.
                for (const double dx : {-4.0, 0.0, 4.0}) {
                    canvas.Fill(
                        Shape::Tapered({at + Vec2{dx, 0}, at + Vec2{dx * 1.8, 12 - std::abs(dx)}},
                                       1.8, 0.5),
                        detail);
                }
            }
            break;
        case ThemeId::Beach:
            if (kind == 0) {
                std::vector<Vec2> wave;
                // Thirteen points from -12 to 12 across. The sine runs over 10.8 radians, a little
                // under two full waves.
                for (int i = 0; i <= 12; ++i) {
                    wave.push_back(at + Vec2{i * 2.0 - 12, std::sin(i * 0.9) * 2.5});
                }
                canvas.Fill(Shape::Polyline(wave, 1.2), p::White.WithAlpha(0.7f));
            } else if (kind == 1) {
                canvas.Fill(Shape::Circle(at, 2.2), detail);
                canvas.Fill(Shape::Circle(at + Vec2{6, 3}, 1.4), detail);
            } else {
                canvas.Fill(Star(at, 7, 3, 5), p::StarOrange.WithAlpha(0.8f));
            }
            break;
        case ThemeId::Forest:
            if (kind < 2) {
                Leaf(canvas, at, 7, rng.Range(0, 180), kind == 0 ? detail : p::LeafDark);
            } else {
                canvas.Fill(Shape::Circle(at, 2.5), p::Berry.WithAlpha(0.8f));
            }
            break;
        case ThemeId::Snow:
            if (kind < 2) {
                // Each capsule runs through the centre to both sides, so three of them, at 15, 75
                // and 135 degrees, make the six arms of a flake.
                for (int i = 0; i < 3; ++i) {
                    const Vec2 arm = Rotated({7, 0}, i * 60.0 + 15);
                    canvas.Fill(Shape::Capsule(at - arm, at + arm, 1.0), p::White.WithAlpha(0.85f));
                }
            } else {
                canvas.Fill(Shape::Circle(at, 2.4), p::White.WithAlpha(0.8f));
            }
            break;
        case ThemeId::Garden:
            if (kind < 2) {
                Flower(canvas, at, 4.5, kind == 0 ? p::White : p::Petal,
                       kind == 0 ? p::Petal : p::Terracotta);
            } else {
                canvas.Fill(Shape::Ellipse(at, 5, 2.6).Turned(rng.Range(0, 180), at), detail);
            }
            break;
        // The braces are needed: without them the later case labels would jump past the
        // initialisation of the array, which C++ rejects.
        case ThemeId::Autumn: {
            const Rgba colours[] = {p::Pumpkin, p::CapRed, p::Petal};
            Leaf(canvas, at, 7, rng.Range(0, 180), colours[kind].WithAlpha(0.85f));
            break;
        }
        case ThemeId::Candy: {
            const Rgba colours[] = {p::Candy, p::CandyMint, p::Petal};
            // Half a turn covers all directions, since a bar centred on its spot looks the same
            // after 180 degrees.
            const Vec2 d = Rotated({4, 0}, rng.Range(0, 180));
            canvas.Fill(Shape::Capsule(at - d, at + d, 1.6), colours[kind]);
            break;
        }
        case ThemeId::Night:
            if (kind == 0) {
                canvas.Fill(Star(at, 6, 2.4, 5), p::Glow.WithAlpha(0.9f));
            } else if (kind == 1) {
                canvas.Fill(Star(at, 4, 1.0, 4, 0), p::White.WithAlpha(0.8f));
            } else {
                canvas.Fill(Shape::Circle(at, 1.6), p::White.WithAlpha(0.6f));
            }
            break;
    }
}

// Goes straight onto the canvas and not into a Part, so it has to be called before the part is
// painted or it would lie over the obstacle.
void Shadow(Canvas& canvas, Vec2 at, double rx, double ry) {
    canvas.Fill(Shape::Ellipse(at, rx, ry), p::Shadow.WithAlpha(0.22f), 6);
}

// ---- Obstacles, each drawn in a 96 × 96 box ----

void Rock(Part& part, const ChapterTheme& theme) {
    // The look follows the theme, not the obstacle's name. Both "Rock" and "Moonstone" come here,
    // and either one gets the star and crater in the Night theme and the crack and moss elsewhere.
    const bool moon = theme.theme == ThemeId::Night;
    const Rgba stone = moon ? p::Moon : p::Stone;
    const Shape rock =
        Shape::Polygon({{18, 24}, {14, 44}, {26, 66}, {48, 74}, {70, 68}, {82, 46}, {76, 24}})
            .Grown(6);
    part.AddOutlined(rock, stone, Rim(stone), 2.5);
    // Taking away a copy moved up by 7 leaves a strip along the lower edge, which serves as the
    // shaded side. Several obstacles below use the same trick.
    part.Add(rock.Without(rock.Moved({0, 7})), stone.Darker(0.12f));
    part.Add(Shape::Ellipse({38, 58}, 13, 7).Turned(15, {38, 58}), p::White.WithAlpha(0.45f));
    if (moon) {
        part.Add(Star({58, 44}, 8, 3.4, 5), p::Glow);
        part.Add(Shape::Circle({32, 36}, 4), stone.Darker(0.1f));
    } else {
        part.Add(Shape::Polyline({{56, 30}, {60, 40}, {54, 48}}, 1.4), Rim(stone));
        part.Add(Shape::Ellipse({30, 28}, 10, 5), p::Leaf.WithAlpha(0.9f));
    }
}

// The loose bush is the union of four circles made before outlining, so the rim follows the
// outside and does not cut through the leaves. The trimmed one is a plain rounded box without
// berries.
void Bush(Part& part, bool trimmed) {
    Shape bush = trimmed ? Shape::RoundRect({48, 44}, 34, 27, 16)
                         : Shape::Circle({48, 52}, 22)
                               .United(Shape::Circle({28, 40}, 17))
                               .United(Shape::Circle({68, 40}, 17))
                               .United(Shape::Circle({48, 34}, 18));
    part.AddOutlined(bush, p::Leaf, Rim(p::Leaf), 2.5);
    part.Add(bush.Without(bush.Moved({0, 6})), p::LeafDark.WithAlpha(0.6f));
    for (const Vec2 at : {Vec2{36, 56}, Vec2{58, 62}, Vec2{62, 42}, Vec2{32, 36}}) {
        part.Add(Shape::Ellipse(at, 5, 2.6).Turned(30, at), p::White.WithAlpha(0.35f));
    }
    if (!trimmed) {
        for (const Vec2 at : {Vec2{40, 44}, Vec2{60, 54}, Vec2{52, 34}}) {
            part.AddOutlined(Shape::Circle(at, 3.6), p::Berry, Rim(p::Berry), 1.2);
        }
    }
}

void Mushroom(Part& part) {
    part.AddOutlined(Shape::RoundRect({48, 32}, 12, 16, 7), p::Stem, Rim(p::Stem), 2.2);
    // A wide flat ellipse is cut from the underside to arch it. At the middle the cap then starts
    // at y = 42 while the stem reaches 48, so the cap, added after the stem, hides the join.
    const Shape cap = Shape::Ellipse({48, 52}, 34, 22).Without(Shape::Ellipse({48, 30}, 40, 12));
    part.AddOutlined(cap, p::CapRed, Rim(p::CapRed), 2.5);
    for (const Vec2 at : {Vec2{34, 56}, Vec2{52, 64}, Vec2{64, 50}, Vec2{44, 48}}) {
        // Clipping to the cap keeps a spot from spilling past its edge if it is moved or enlarged.
        part.Add(Shape::Circle(at, 4.5).Intersected(cap), p::White);
    }
}

void Shell(Part& part) {
    // The outline starts at the hinge point and then follows an arc of eleven points from 20 to
    // 160 degrees.
    std::vector<Vec2> fan{{48, 22}};
    for (int i = 0; i <= 10; ++i) {
        const double a = (20 + i * 14.0) * kPi / 180.0;
        fan.push_back({48 + 34 * std::cos(a), 26 + 34 * std::sin(a)});
    }
    const Shape shell = Shape::Polygon(fan).Grown(4);
    part.AddOutlined(shell, p::ShellPink, Rim(p::ShellPink), 2.5);
    // Five ribs at about 43, 67, 90, 113 and 137 degrees split the 140-degree fan into six nearly
    // equal parts. Their lower ends meet at (48, 24), where the hinge added afterwards covers
    // them.
    for (int i = 1; i < 6; ++i) {
        const double a = (20 + i * 23.3) * kPi / 180.0;
        part.Add(Shape::Capsule({48, 24}, {48 + 30 * std::cos(a), 26 + 30 * std::sin(a)}, 1.3)
                     .Intersected(shell),
                 Rim(p::ShellPink).WithAlpha(0.7f));
    }
    part.AddOutlined(Shape::RoundRect({48, 22}, 9, 6, 3), p::ShellPink.Darker(0.05f),
                     Rim(p::ShellPink), 2);
}

void Sandcastle(Part& part) {
    const Rgba sand = p::SandCastle;
    Shape castle =
        Shape::RoundRect({48, 34}, 32, 16, 4).United(Shape::RoundRect({48, 56}, 14, 12, 3));
    // The teeth reach a little into the part they stand on, so the union has no gap: the wall ends
    // at y = 50 and its teeth start at 48. Joining everything first gives the castle one outline.
    for (const double x : {22.0, 38.0, 58.0, 74.0}) {
        castle = castle.United(Shape::RoundRect({x, 52}, 5, 4, 1.5));
    }
    for (const double x : {40.0, 56.0}) {
        castle = castle.United(Shape::RoundRect({x, 70}, 4, 4, 1.5));
    }
    part.AddOutlined(castle, sand, Rim(sand), 2.5);
    part.Add(Shape::RoundRect({48, 28}, 6, 10, 5), sand.Darker(0.25f));
    part.Add(Shape::Capsule({48, 68}, {48, 86}, 1.2), p::WoodDark);
    part.Add(Shape::Polygon({{49, 86}, {49, 77}, {62, 81.5}}), p::Flag);
}

void Starfish(Part& part) {
    const Shape star = Star({48, 46}, 38, 16, 5).Grown(3);
    part.AddOutlined(star, p::StarOrange, Rim(p::StarOrange), 2.5);
    for (int i = 0; i < 5; ++i) {
        for (const double r : {10.0, 20.0}) {
            // The dots sit at 90 degrees plus steps of 72, matching the default turn of Star. A
            // different turn there would move the arms away from the dots.
            part.Add(Shape::Circle(Vec2{48, 46} + Rotated({r, 0}, 90 + i * 72.0), 2.4),
                     p::White.WithAlpha(0.75f));
        }
    }
}

void Log(Part& part) {
    const Shape body = Shape::RoundRect({44, 42}, 32, 18, 16);
    part.AddOutlined(body, p::Wood, Rim(p::Wood), 2.5);
    for (const double y : {34.0, 48.0}) {
        part.Add(Shape::Capsule({20, y}, {56, y + 2}, 1.3), p::WoodDark.WithAlpha(0.6f));
    }
    // The cut face is centred near the right end of the body, which ends at x = 76, and has to
    // come after it to hide that rounded end.
    part.AddOutlined(Shape::Ellipse({74, 42}, 11, 17), p::WoodLight, Rim(p::Wood), 2.2);
    part.Add(Shape::Ellipse({74, 42}, 6, 10), p::WoodLight.Darker(0.1f));
    part.Add(Shape::Ellipse({74, 42}, 2, 3.5), p::WoodDark);
    part.AddOutlined(Shape::Ellipse({30, 64}, 8, 4).Turned(30, {30, 64}), p::Leaf, Rim(p::Leaf),
                     1.5);
}

void Stump(Part& part) {
    part.AddOutlined(Shape::RoundRect({48, 36}, 28, 20, 8)
                         .United(Shape::Ellipse({24, 20}, 10, 5))
                         .United(Shape::Ellipse({72, 20}, 10, 5)),
                     p::Wood, Rim(p::Wood), 2.5);
    part.AddOutlined(Shape::Ellipse({48, 56}, 28, 11), p::WoodLight, Rim(p::Wood), 2.2);
    part.Add(Shape(
                 [](Vec2 q) {
                     // Growth rings as flattened ellipses, 2.5 times as wide as high like the cut
                     // face. Lines lie where r is 4, 12 or 20: r = 12.5 gives 0.5 - 0.9 = -0.4,
                     // which is inside, and r = 8 gives 3.1, outside. Because y is stretched, the
                     // lines come out thinner above and below the centre.
                     const double r = std::hypot((q.x - 48) / 1.0, (q.y - 56) * 2.5);
                     return std::abs(std::fmod(r, 8.0) - 4.0) - 0.9;
                 },
                 Bounds{22, 47, 74, 65})
                 .Intersected(Shape::Ellipse({48, 56}, 24, 9)),
             p::WoodDark.WithAlpha(0.45f));
    for (const double x : {34.0, 60.0}) {
        part.Add(Shape::Capsule({x, 22}, {x + 2, 40}, 1.3), p::WoodDark.WithAlpha(0.5f));
    }
}

void Snowman(Part& part) {
    part.AddOutlined(Shape::Circle({48, 32}, 22), p::White, p::IceDeep, 2.5);
    part.AddOutlined(Shape::Circle({48, 64}, 15), p::White, p::IceDeep, 2.5);
    part.Add(Shape::Circle({43, 67}, 2), p::Ink);
    part.Add(Shape::Circle({53, 67}, 2), p::Ink);
    part.Add(Shape::Polygon({{48, 63}, {48, 59}, {60, 61}}).Grown(0.8), p::Carrot);
    // The scarf spans y = 46 to 54 and covers the place where the head, reaching down to 49,
    // overlaps the body, which reaches up to 54. It must therefore follow both.
    part.AddOutlined(Shape::RoundRect({48, 50}, 16, 4, 3.5), p::Scarf, Rim(p::Scarf), 1.5);
    part.AddOutlined(Shape::RoundRect({58, 40}, 3.5, 8, 3), p::Scarf, Rim(p::Scarf), 1.5);
    for (const double y : {26.0, 36.0}) {
        part.Add(Shape::Circle({48, y}, 2), p::Ink.WithAlpha(0.7f));
    }
}

void IceBlock(Part& part) {
    const Shape cube = Shape::RoundRect({48, 44}, 32, 30, 10);
    part.AddOutlined(cube, p::Ice.WithAlpha(0.95f), p::IceDeep, 2.5);
    part.Add(cube.Without(cube.Moved({0, 8})), p::IceDeep.WithAlpha(0.45f));
    part.Add(Shape::Polygon({{26, 66}, {40, 66}, {24, 40}, {22, 50}}), p::White.WithAlpha(0.7f));
    part.Add(Shape::Capsule({50, 62}, {66, 62}, 2), p::White.WithAlpha(0.6f));
}

void PineTree(Part& part) {
    part.AddOutlined(Shape::RoundRect({48, 18}, 6, 8, 2), p::WoodDark, Rim(p::WoodDark), 2);
    // Each row holds base height, half width and height. They go from the bottom up so that each
    // tier lies over the tip of the one below: the first ends at 54 and the second starts at 46.
    const double tiers[][3] = {{28, 34, 26}, {46, 28, 22}, {62, 20, 18}};
    for (const auto& tier : tiers) {
        const double y = tier[0];
        const double w = tier[1];
        const double h = tier[2];
        const Shape t = Shape::Polygon({{48 - w, y}, {48 + w, y}, {48, y + h}}).Grown(3);
        part.AddOutlined(t, p::Pine, p::PineDark, 2.2);
        // Here the copy moves down, so what remains is a strip along the upper slopes, the snow.
        part.Add(t.Without(t.Moved({0, -5})), p::White.WithAlpha(0.9f));
    }
}

void FlowerPot(Part& part) {
    part.Add(Shape::Capsule({48, 44}, {48, 70}, 1.8), p::LeafDark);
    part.AddOutlined(Shape::Ellipse({38, 58}, 8, 4).Turned(30, {38, 58}), p::Leaf, Rim(p::Leaf),
                     1.5);
    for (int i = 0; i < 6; ++i) {
        part.AddOutlined(Shape::Circle(Vec2{48, 74} + Rotated({8, 0}, i * 60.0), 6.5), p::Blossom,
                         Rim(p::Blossom), 1.5);
    }
    part.Add(Shape::Circle({48, 74}, 5), p::Petal);
    // The pot follows the stem and flower, so its body hides the stem's foot at y = 44. The lip
    // comes last, over the pot's upper edge.
    const Shape pot = Shape::Polygon({{28, 48}, {68, 48}, {62, 14}, {34, 14}}).Grown(2.5);
    part.AddOutlined(pot, p::Terracotta, Rim(p::Terracotta), 2.5);
    part.AddOutlined(Shape::RoundRect({48, 48}, 24, 6, 3), p::Terracotta.Lighter(0.1f),
                     Rim(p::Terracotta), 2.2);
}

void Sunflower(Part& part) {
    part.AddOutlined(Shape::Capsule({48, 10}, {48, 46}, 3), p::LeafDark, Rim(p::LeafDark), 1.5);
    part.AddOutlined(Shape::Ellipse({36, 28}, 10, 4.5).Turned(25, {36, 28}), p::Leaf, Rim(p::Leaf),
                     1.5);
    part.AddOutlined(Shape::Ellipse({60, 22}, 10, 4.5).Turned(-25, {60, 22}), p::Leaf, Rim(p::Leaf),
                     1.5);
    // Each petal is turned by its own angle about its own centre, so its long side points outward.
    // The inner ends lie 10 from the middle, and the seed disc of radius 13 covers them.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30.0;
        const Vec2 at = Vec2{48, 58} + Rotated({19, 0}, a);
        part.AddOutlined(Shape::Ellipse(at, 9, 4.5).Turned(a, at), p::Petal, Rim(p::Petal), 1.3);
    }
    part.AddOutlined(Shape::Circle({48, 58}, 13), p::Seed, Rim(p::Seed), 1.5);
    part.Add(Shape::Circle({44, 62}, 3), p::Seed.Lighter(0.25f));
}

void Pumpkin(Part& part) {
    // The middle lobe comes last and is slightly wider, so it stands in front of the two side
    // lobes.
    for (const double dx : {-20.0, 20.0, 0.0}) {
        part.AddOutlined(Shape::Ellipse({48 + dx, 40}, dx == 0 ? 18 : 17, 26), p::Pumpkin,
                         p::PumpkinDark.Darker(0.2f), 2.2);
    }
    part.Add(Shape::Ellipse({42, 52}, 5, 9), p::White.WithAlpha(0.3f));
    part.AddOutlined(Shape::RoundRect({50, 70}, 4, 7, 2).Turned(-15, {50, 70}), p::LeafDark,
                     Rim(p::LeafDark), 1.5);
    part.AddOutlined(Shape::Ellipse({62, 70}, 8, 4).Turned(20, {62, 70}), p::Leaf, Rim(p::Leaf),
                     1.4);
}

void HayBale(Part& part) {
    const Shape bale = Shape::RoundRect({48, 40}, 34, 24, 9);
    part.AddOutlined(bale, p::Hay, p::HayDark.Darker(0.2f), 2.5);
    for (const double y : {28.0, 38.0, 48.0, 56.0}) {
        part.Add(Shape::Polyline({{18, y}, {36, y + 2}, {58, y - 1}, {78, y + 1}}, 1.0)
                     .Intersected(bale),
                 p::HayDark);
    }
    for (const double x : {32.0, 64.0}) {
        part.Add(Shape::RoundRect({x, 40}, 3, 24, 1.5), p::WoodDark.WithAlpha(0.8f));
    }
}

void Crate(Part& part) {
    const Shape box = Shape::RoundRect({48, 42}, 32, 30, 5);
    part.AddOutlined(box, p::Wood, p::WoodDark, 2.5);
    const Shape inner = Shape::RoundRect({48, 42}, 24, 22, 3);
    part.Add(inner, p::WoodLight);
    // The brace is clipped to the panel so it does not run over the frame. The thin dark line
    // around the panel is added after it, half a unit wide and just outside the panel.
    part.Add(Shape::Capsule({28, 24}, {68, 60}, 4.5).Intersected(inner), p::Wood);
    part.Add(inner.Grown(0.5).Without(inner), p::WoodDark);
    for (const Vec2 at : {Vec2{22, 16}, Vec2{74, 16}, Vec2{22, 68}, Vec2{74, 68}}) {
        part.Add(Shape::Circle(at, 2.2), p::WoodDark);
    }
}

void Lollipop(Part& part) {
    part.AddOutlined(Shape::Capsule({48, 10}, {48, 46}, 3), p::White, p::StoneDark, 1.5);
    const Shape candy = Shape::Circle({48, 58}, 24);
    part.AddOutlined(candy, p::Candy, Rim(p::Candy), 2.5);
    std::vector<Vec2> swirl;
    // A spiral of two full turns whose radius grows evenly to 20. At i = 20, t is 0.5 and the
    // angle is one full turn, so the point is (58, 58).
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double a = t * 4 * kPi;
        swirl.push_back({48 + 20 * t * std::cos(a), 58 + 20 * t * std::sin(a)});
    }
    part.Add(Shape::Polyline(swirl, 3.2), p::White);
    part.Add(Shape::Ellipse({38, 70}, 5, 3).Turned(30, {38, 70}), p::White.WithAlpha(0.6f));
}

void Cupcake(Part& part) {
    const Shape cup = Shape::Polygon({{24, 40}, {72, 40}, {64, 12}, {32, 12}}).Grown(2);
    part.AddOutlined(cup, p::CandyMint, Rim(p::CandyMint), 2.5);
    for (const double x : {36.0, 48.0, 60.0}) {
        // The pleats lean outward with the sides of the cup: the one starting at x = 36 ends at
        // 34.2, the middle one stays upright and the one at 60 ends at 61.8.
        part.Add(Shape::Capsule({x, 14}, {x + (x - 48) * 0.15, 40}, 1.3),
                 Rim(p::CandyMint).WithAlpha(0.6f));
    }
    const Shape cream = Shape::Ellipse({48, 48}, 28, 12)
                            .United(Shape::Ellipse({48, 60}, 20, 10))
                            .United(Shape::Ellipse({48, 70}, 11, 7));
    part.AddOutlined(cream, p::Icing, Rim(p::Icing), 2.5);
    part.AddOutlined(Shape::Circle({50, 80}, 6), p::Cherry, Rim(p::Cherry), 1.5);
    part.Add(Shape::Circle({48, 82}, 1.8), p::White.WithAlpha(0.8f));
    const Rgba sprinkles[] = {p::Petal, p::CandyMint, p::White};
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{30.0 + i * 7.0, 50.0 + (i % 2) * 8.0};
        part.Add(Shape::Capsule(at, at + Rotated({3, 0}, i * 50.0), 1.1), sprinkles[i % 3]);
    }
}

void Donut(Part& part) {
    const Shape ring = Shape::Circle({48, 46}, 32).Without(Shape::Circle({48, 46}, 11));
    part.AddOutlined(ring, p::Dough, Rim(p::Dough), 2.5);
    const Shape icing =
        Shape(
            [](Vec2 q) {
                // A circle with a wavy edge, its radius swinging between 24.5 and 29.5 in seven
                // waves. The factor must stay a whole number, or the edge would show a step on the
                // left, where atan2 jumps from pi to -pi. The centre hole is wider than the
                // dough's, so a ring of dough shows there.
                const double a = std::atan2(q.y - 48, q.x - 48);
                return std::hypot(q.x - 48, q.y - 48) - (27 + 2.5 * std::sin(a * 7));
            },
            Bounds{14, 14, 82, 82})
            .Without(Shape::Circle({48, 48}, 14));
    part.AddOutlined(icing, p::Icing, Rim(p::Icing), 1.5);
    const Rgba sprinkles[] = {p::Petal, p::CandyMint, p::White, p::Cherry};
    for (int i = 0; i < 12; ++i) {
        const Vec2 at = Vec2{48, 48} + Rotated({20.0 + (i % 3) * 1.5, 0}, i * 30.0 + 10);
        part.Add(Shape::Capsule(at, at + Rotated({3.5, 0}, i * 67.0), 1.2), sprinkles[i % 4]);
    }
}

void Lantern(Part& part) {
    // The glow is wider than the lantern and is added first so that it stays behind it.
    part.Add(Shape::Circle({48, 46}, 40), p::Glow.WithAlpha(0.35f), 14);
    part.AddOutlined(Shape::RoundRect({48, 78}, 12, 4, 2), p::Gold, Rim(p::Gold), 1.5);
    part.AddOutlined(Shape::RoundRect({48, 14}, 12, 4, 2), p::Gold, Rim(p::Gold), 1.5);
    const Shape body = Shape::Ellipse({48, 46}, 28, 30);
    part.AddOutlined(body, p::Lantern, Rim(p::Lantern), 2.5);
    for (const double rx : {9.0, 20.0}) {
        part.Add(Shape(
                     [rx](Vec2 q) {
                         // A curved line along an ellipse rx wide and 30 high to each side.
                         // Multiplying by rx turns the ratio back into units across: for rx = 9 a
                         // point 9.5 from the middle gives 0.5 - 0.9 = -0.4, inside. Toward the
                         // top and bottom the line gets thicker, and the body trims what would
                         // stick out.
                         return std::abs(std::hypot((q.x - 48) / rx, (q.y - 46) / 30.0) - 1.0) *
                                    rx -
                                0.9;
                     },
                     Bounds{48 - rx - 2, 14, 48 + rx + 2, 78})
                     .Intersected(body),
                 Rim(p::Lantern).WithAlpha(0.6f));
    }
    part.Add(Shape::Ellipse({40, 56}, 6, 10), p::Glow.WithAlpha(0.45f));
    part.Add(Shape::Capsule({48, 10}, {48, 2}, 1.5), p::Gold);
}

void Crystal(Part& part) {
    // The tall middle gem is last, so it stands in front of the two side ones, which tilt in
    // opposite directions about their base points.
    const struct {
        double x, w, h, tilt;
    } gems[] = {{30, 11, 30, 12}, {66, 11, 32, -12}, {48, 14, 46, 0}};
    for (const auto& g : gems) {
        const Vec2 base{g.x, 14};
        const Shape gem =
            Shape::Polygon({base + Vec2{-g.w, 0}, base + Vec2{g.w, 0}, base + Vec2{g.w, g.h * 0.7},
                            base + Vec2{0, g.h}, base + Vec2{-g.w, g.h * 0.7}})
                .Grown(2)
                .Turned(g.tilt, base);
        part.AddOutlined(gem, p::Crystal, p::CrystalDeep.Darker(0.2f), 2.2);
        // Shades one half of the gem. The covering box takes the same tilt about the same base, so
        // its edge stays on the gem's centre line, and it reaches 4 units past the gem to include
        // the grown rim.
        part.Add(
            gem.Intersected(Shape::Polygon({base + Vec2{0, -4}, base + Vec2{g.w + 4, -4},
                                            base + Vec2{g.w + 4, g.h + 4}, base + Vec2{0, g.h + 4}})
                                .Turned(g.tilt, base)),
            p::CrystalDeep.WithAlpha(0.5f));
    }
    part.Add(Star({40, 70}, 6, 2, 4, 0), p::White);
}

}  // namespace

// Works from the back forward: mat, scattered decorations, then the tray. The same plan, theme and
// seed give the same picture, as nothing else feeds the random choices.
Image LevelArtist::Background(const LevelPlan& plan, const ChapterTheme& theme,
                              std::uint64_t seed) {
    const double width = LayoutFile::PictureWidth(plan);
    const double height = LayoutFile::PictureHeight(plan);
    Canvas canvas(width, height, 1.0);
    const Vec2 centre{width / 2, height / 2};
    // The ground is inset 8 units further than the plate under it, which leaves the rim colour
    // showing as a frame.
    canvas.Fill(Shape::RoundRect(centre, width / 2 - 2, height / 2 - 2, 40), theme.rim);
    canvas.Fill(Shape::RoundRect(centre, width / 2 - 10, height / 2 - 10, 33), theme.ground);
    // A soft light along the top of the mat.
    canvas.Fill(Shape::RoundRect(centre + Vec2{0, height / 2 - 40}, width / 2 - 24, 18, 18),
                p::White.WithAlpha(0.12f), 16);

    Rng rng = Rng::Derived(seed, "background", static_cast<std::uint64_t>(plan.number));
    const Shape tray = BlockTray(plan, 8);
    std::vector<Vec2> placed;
    // About one decoration for 5200 square units. A 6 by 5 grid gives a 672 by 576 picture and 74
    // of them. The limit of eight tries for each one wanted ends the loop when the tray leaves too
    // little room, and then fewer are placed.
    const int wanted = static_cast<int>(width * height / 5200);
    for (int attempt = 0; attempt < wanted * 8 && static_cast<int>(placed.size()) < wanted;
         ++attempt) {
        // Braces make C++ evaluate x before y, so the two draws keep their order; as plain
        // function arguments they could be swapped.
        const Vec2 at{rng.Range(20, width - 20), rng.Range(20, height - 22)};
        // The tray is already grown by 8, so this keeps spots at least 18 units from the blocks.
        // Beside a block at the left edge, which starts at x = 48, only x from 20 to 30 is left.
        if (tray(at) < 10) {
            continue;
        }
        bool crowded = false;
        for (const Vec2 other : placed) {
            // Centres stay at least 26 units apart so that decorations do not pile up.
            crowded = crowded || Length(other - at) < 26;
        }
        if (crowded) {
            continue;
        }
        placed.push_back(at);
        // Decoration draws from the same generator, so a change in how many numbers it uses also
        // moves the decorations placed after it.
        Decoration(canvas, theme, rng, at);
    }
    // The tray the blocks sit in.
    canvas.Fill(tray.Moved({0, -4}), p::Shadow.WithAlpha(0.18f), 8);
    // Laid over the shadow, which is shifted down by 4 and so shows below it. The inner tray is
    // grown by 5 instead of 8, leaving a lip 3 units wide.
    canvas.Fill(tray, theme.rim.Darker(0.12f));
    canvas.Fill(BlockTray(plan, 5), Rgba::Mix(theme.rim, theme.blockDark, 0.55f));
    // The picture may be moved out of the canvas here, so no drawing may follow.
    return std::move(canvas.Picture());
}

// The tile's edge is 46 from the centre in a cell that reaches 48, so two neighbouring tiles leave
// a gap of 4 units through which the tray shows.
Image LevelArtist::Block(const ChapterTheme& theme, bool light) {
    Canvas canvas(kCell, kCell, 1.0);
    const Vec2 c{kCell / 2, kCell / 2};
    const Rgba base = light ? theme.blockLight : theme.blockDark;
    canvas.Fill(Shape::RoundRect(c, 46, 46, 14), base.Darker(0.16f));
    const Shape face = Shape::RoundRect(c, 44, 44, 12.5);
    canvas.Fill(face, base);
    // Moving the copy down leaves a light strip along the top, and moving it up on the next line
    // leaves a darker one along the bottom, so the tile looks raised.
    canvas.Fill(face.Without(face.Moved({0, -5})), p::White.WithAlpha(0.45f));
    canvas.Fill(face.Without(face.Moved({0, 4})), base.Darker(0.08f));
    // A faint mark in one corner, different on the two kinds of tile.
    const Vec2 corner = light ? Vec2{76, 20} : Vec2{20, 76};
    canvas.Fill(Shape::Circle(corner, 3), base.Darker(0.07f));
    // The second, smaller dot lies 8 units toward the middle: at x = 68 on a light tile, whose
    // mark is at the lower right, and at 28 on a dark one, whose mark is at the upper left.
    canvas.Fill(Shape::Circle(corner + Vec2{light ? -8.0 : 8.0, 0}, 2), base.Darker(0.06f));
    return std::move(canvas.Picture());
}

// Names must match exactly, including case. A new kind needs a branch here as well as its drawing
// function. The theme affects just the rock; the other obstacles have fixed colours.
Image LevelArtist::Obstacle(const std::string& kind, const ChapterTheme& theme) {
    Canvas canvas(kCell, kCell, 1.0);
    Part part{kind, "", {}};
    if (kind == "Rock" || kind == "Moonstone") {
        Rock(part, theme);
    } else if (kind == "Bush") {
        Bush(part, false);
    } else if (kind == "Hedge") {
        Bush(part, true);
    } else if (kind == "Mushroom") {
        Mushroom(part);
    } else if (kind == "Shell") {
        Shell(part);
    } else if (kind == "Sandcastle") {
        Sandcastle(part);
    } else if (kind == "Starfish") {
        Starfish(part);
    } else if (kind == "Log") {
        Log(part);
    } else if (kind == "Stump") {
        Stump(part);
    } else if (kind == "Snowman") {
        Snowman(part);
    } else if (kind == "Ice") {
        IceBlock(part);
    } else if (kind == "Pine") {
        PineTree(part);
    } else if (kind == "Pot") {
        FlowerPot(part);
    } else if (kind == "Sunflower") {
        Sunflower(part);
    } else if (kind == "Pumpkin") {
        Pumpkin(part);
    } else if (kind == "Hay") {
        HayBale(part);
    } else if (kind == "Crate") {
        Crate(part);
    } else if (kind == "Lollipop") {
        Lollipop(part);
    } else if (kind == "Cupcake") {
        Cupcake(part);
    } else if (kind == "Donut") {
        Donut(part);
    } else if (kind == "Lantern") {
        Lantern(part);
    } else if (kind == "Crystal") {
        Crystal(part);
    } else {
        // An unknown name stops with an error that quotes it, so a misspelled kind cannot end up
        // as an empty picture.
        throw std::invalid_argument("no picture for the obstacle kind '" + kind + "'");
    }
    // The helpers above have only added layers to the part, so the shadow can still go onto the
    // canvas beneath them. It has the same place and size for all kinds, which is why the drawings
    // stand near the bottom of the box.
    Shadow(canvas, {48, 14}, 34, 8);
    part.PaintOn(canvas);
    return std::move(canvas.Picture());
}

}  // namespace levelgen
