/*
 * Checks by brute force the rectangles ClipRegion::From makes out of masks and holes: every pixel
 * of a small screen is looked up in them and compared with a verdict worked out from the clips
 * themselves. Clips are y up and the region's rectangles y down, so the parameterised test flips
 * the row between its two helpers. Plain tests pin down an empty clip list, masks with nothing in
 * common and the rectangle count for one hole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/ClipRegion.h"

namespace {

using eng::ClipRegion;
using eng::PixelRect;
using eng::Rect;
using eng::ScreenClip;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// Whether the pixel whose centre is (x + 0.5, y + 0.5) in y-up screen space is inside `r`.
bool Covers(const Rect& r, int x, int yUp) {
    const float cx = static_cast<float>(x) + 0.5f;
    const float cy = static_cast<float>(yUp) + 0.5f;
    return cx > r.x && cx < r.x + r.width && cy > r.y && cy < r.y + r.height;
}

bool Expected(const std::vector<ScreenClip>& clips, int x, int yUp) {
    for (const ScreenClip& clip : clips) {
        // A mask fails the pixels it does not cover and a hole those it does, so in both cases
        // equality with `outside` means rejected.
        if (Covers(clip.rect, x, yUp) == clip.outside) {
            return false;
        }
    }
    return true;
}

// How many of the region's rectangles contain the pixel (x, y down).
int Hits(const ClipRegion& region, int x, int yDown) {
    int hits = 0;
    for (const PixelRect& r : region.rects) {
        // Half-open ranges keep neighbours that share an edge from both counting a pixel: x 5 with
        // width 10 takes 5 to 14.
        hits += x >= r.x && x < r.x + r.width && yDown >= r.y && yDown < r.y + r.height;
    }
    return hits;
}

struct ClipCase {
    const char* name;
    std::vector<ScreenClip> clips;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

class ClipRegionCases : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipRegionCases, CoversExactlyThePixelsInsideEveryMaskAndOutsideEveryHole) {
    const auto& clips = GetParam().clips;
    const ClipRegion region = ClipRegion::From(clips, kWidth, kHeight);
    ASSERT_TRUE(region.clipped);
    for (int yUp = 0; yUp < kHeight; ++yUp) {
        for (int x = 0; x < kWidth; ++x) {
            // Row 0 from the bottom is row 29 from the top.
            const int hits = Hits(region, x, kHeight - 1 - yUp);
            ASSERT_LE(hits, 1) << "rectangles overlap at " << x << "," << yUp;
            ASSERT_EQ(hits == 1, Expected(clips, x, yUp)) << "pixel " << x << "," << yUp;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipRegionCases,
    ::testing::Values(
        ClipCase{"Mask", {{{5, 5, 10, 8}, false}}},
        ClipCase{"TwoMasksIntersect", {{{5, 5, 20, 20}, false}, {{10, 0, 30, 12}, false}}},
        ClipCase{"HoleInTheMiddle", {{{10, 10, 8, 6}, true}}},
        ClipCase{"HoleAtTheEdge", {{{-5, 20, 15, 20}, true}}},
        ClipCase{"MaskWithHole", {{{4, 4, 30, 20}, false}, {{10, 8, 6, 6}, true}}},
        ClipCase{"HoleLargerThanMask", {{{10, 10, 5, 5}, false}, {{0, 0, 40, 30}, true}}},
        ClipCase{"TwoHoles", {{{5, 5, 6, 6}, true}, {{8, 8, 10, 4}, true}}},
        ClipCase{"FractionalEdges", {{{4.4f, 3.6f, 10.2f, 7.5f}, false}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ClipRegion, WithoutClipsDrawsEverywhere) {
    const ClipRegion region = ClipRegion::From({}, kWidth, kHeight);
    EXPECT_FALSE(region.clipped);
    // No clips at all must stay distinct from clips that leave no pixel.
    EXPECT_FALSE(region.DrawsNothing());
}

TEST(ClipRegion, DisjointMasksDrawNothing) {
    const std::vector<ScreenClip> clips = {{{0, 0, 5, 5}, false}, {{20, 20, 5, 5}, false}};
    EXPECT_TRUE(ClipRegion::From(clips, kWidth, kHeight).DrawsNothing());
}

TEST(ClipRegion, AHoleCutsAtMostFourRectangles) {
    const std::vector<ScreenClip> clips = {{{10, 10, 5, 5}, true}};
    // One piece for each side of the hole.
    EXPECT_EQ(ClipRegion::From(clips, kWidth, kHeight).rects.size(), 4u);
}

}  // namespace
