/*
 * Renders draw commands with a HeadlessRenderer, saves each frame as a PNG and checks the picture
 * read back from it. Shapes are checked at single pixels a little inside or outside their edges;
 * text is checked by the amount and extent of its ink, with slack for the font's metrics. The
 * renderer and the log live for a whole test, so textures, cached text images and logged errors
 * carry over from one Draw to the next. Tests that need a renderer without that past reset it and
 * make another. The last tests measure text without drawing it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "DrawingFixture.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/sdl/PngFile.h"

namespace {

using namespace drawing;

constexpr int kWidth = 200;
constexpr int kHeight = 150;

struct HeadlessDrawing : ::testing::Test {
    // Declared before the renderer, which is built with it, so that it is destroyed after it.
    eng::Log log;
    std::unique_ptr<eng::HeadlessRenderer> renderer;

    void SetUp() override {
        log.SetEcho(false);
        renderer = std::make_unique<eng::HeadlessRenderer>(log);
    }
    // Draws one frame on white and returns its screenshot.
    Shot Draw(const std::vector<eng::DrawCommand>& commands, const std::string& name,
              int width = kWidth, int height = kHeight) {
        renderer->BeginFrame(width, height, kWhite);
        for (const auto& command : commands) {
            renderer->Submit(command);
        }
        renderer->EndFrame();
        const auto file = ShotPath(name);
        // Not an ASSERT, because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(renderer->SaveScreenshot(file));
        return Shot(file);
    }
    // Looks through everything logged since the test began, so an error from an earlier Draw
    // counts too.
    bool LoggedError() const {
        for (const auto& line : log.Lines()) {
            if (line.level == eng::LogLevel::Error) {
                return true;
            }
        }
        return false;
    }
};

const Rgb kWhitePixel{255, 255, 255};
const Rgb kRedPixel{255, 0, 0};
const Rgb kGreenPixel{0, 255, 0};
const Rgb kBluePixel{0, 0, 255};

// Sampled texels may pick up a little of their neighbours.
bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST_F(HeadlessDrawing, ColouredQuadCoversItsRectangleWithYUp) {
    const Shot shot = Draw({Quad({20, 10, 60, 40}, kRed)}, "red-quad");
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);
    // The quad spans x 20 to 80 and y 10 to 50, so its last pixels are 79 and 49. Both samples sit
    // one pixel in from opposite corners.
    EXPECT_EQ(shot.At(21, 11), kRedPixel);
    EXPECT_EQ(shot.At(78, 48), kRedPixel);
    EXPECT_EQ(shot.At(50, 55), kWhitePixel);  // above it
    EXPECT_EQ(shot.At(50, 5), kWhitePixel);   // below it
    EXPECT_EQ(shot.At(85, 30), kWhitePixel);  // right of it
    EXPECT_EQ(shot.AlphaAt(0, 0), 255);       // screenshots are opaque
}

TEST_F(HeadlessDrawing, LaterCommandsDrawOnTopAndAlphaBlends) {
    const Shot shot =
        Draw({Quad({0, 0, 100, 100}, kRed), Quad({50, 0, 100, 100}, {0, 0, 1, 0.5f})}, "blend");
    EXPECT_EQ(shot.At(25, 50), kRedPixel);
    // Red keeps 255 * (1 - 0.5) = 127.5 and blue adds 255 * 0.5 = 127.5. The tolerance allows for
    // rounding either way.
    const Rgb mixed = shot.At(75, 50);  // half blue over red
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 128, 2);
    // Only the second quad reaches x 125. White's blue plus the quad's blue stays at full, while
    // red drops to half.
    const Rgb overWhite = shot.At(125, 50);
    EXPECT_NEAR(overWhite.r, 128, 2);
    EXPECT_NEAR(overWhite.b, 255, 1);
}

// A 2x2 picture: red, green on the top row; blue, white below.
std::shared_ptr<const eng::Sprite> Checker() {
    // Four bytes a pixel, red, green, blue and alpha, with the top row first.
    return std::make_shared<eng::Sprite>(
        "Checker", 2, 2,
        std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255,
                                  255});
}

TEST_F(HeadlessDrawing, TexturedQuadShowsTheSpriteTopRowAtTheTop) {
    const auto sprite = Checker();
    const Shot shot = Draw({Quad({0, 0, 100, 100}, kWhite, sprite)}, "textured");
    // Each texel covers 50 by 50 pixels, so 25 and 75 are texel centres, where smoothing mixes in
    // the least of the neighbours.
    EXPECT_PRED2(Near, shot.At(25, 75), kRedPixel);
    EXPECT_PRED2(Near, shot.At(75, 75), kGreenPixel);
    EXPECT_PRED2(Near, shot.At(25, 25), kBluePixel);
    EXPECT_PRED2(Near, shot.At(75, 25), kWhitePixel);
    // Drawing leaves the texture on the sprite itself, even through a pointer to const; the reuse
    // tests below build on this.
    EXPECT_NE(sprite->rendererCache, nullptr);
}

TEST_F(HeadlessDrawing, VertexColourTintsTheTexture) {
    const Shot shot = Draw({Quad({0, 0, 100, 100}, {0, 1, 0, 1}, Checker())}, "tinted");
    EXPECT_PRED2(Near, shot.At(75, 25), kGreenPixel);     // white texel times green
    // Red (1, 0, 0) times green (0, 1, 0) leaves nothing in any channel.
    EXPECT_PRED2(Near, shot.At(25, 75), (Rgb{0, 0, 0}));  // red texel times green
}

TEST_F(HeadlessDrawing, SpriteTextureIsMadeOnceAndReused) {
    const auto sprite = Checker();
    Draw({Quad({0, 0, 100, 100}, kWhite, sprite)}, "first");
    const auto cached = sprite->rendererCache;
    const Shot shot = Draw({Quad({100, 0, 100, 100}, kWhite, sprite)}, "second");
    // An unchanged cache entry after the second frame shows that no new texture was made. The
    // pixel below then shows that the reused one still draws, at the quad's new place.
    EXPECT_EQ(sprite->rendererCache, cached);
    EXPECT_PRED2(Near, shot.At(125, 75), kRedPixel);
}

TEST_F(HeadlessDrawing, ASpriteDrawnByAGoneRendererDrawsAgainWithTheNextOne) {
    const auto sprite = Checker();
    Draw({Quad({0, 0, 100, 100}, kWhite, sprite)}, "before");
    // Reset on its own line first: assigning the new renderer directly would build it while the
    // old one is still alive, and the sprite has to outlive its renderer here.
    renderer.reset();
    renderer = std::make_unique<eng::HeadlessRenderer>(log);
    const Shot shot = Draw({Quad({0, 0, 100, 100}, kWhite, sprite)}, "after");
    EXPECT_PRED2(Near, shot.At(75, 75), kGreenPixel);
}

// A picture from a file is held once drawn: as its texture, its decoded pixels let go; a later
// renderer decodes it again from the file.
TEST_F(HeadlessDrawing, APictureFromAFileKeepsNoPixelsOnceItIsATexture) {
    const auto file = ShotPath("checker-file");
    const auto checker = Checker();
    ASSERT_TRUE(eng::WritePng(file, 2, 2, checker->pixels()));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Takes over the file's bytes without decoding them, which is why no pixels are held yet.
    const auto sprite = eng::Sprite::Deferred(std::move(bytes), "Checker");
    EXPECT_FALSE(sprite->pixelsHeld());
    const Shot first = Draw({Quad({0, 0, 100, 100}, kWhite, sprite)}, "from-file");
    EXPECT_PRED2(Near, first.At(25, 75), kRedPixel);
    EXPECT_FALSE(sprite->pixelsHeld());
    // The texture goes with its renderer and the pixels were let go, so the next drawing can only
    // come from the file's bytes.
    renderer.reset();
    renderer = std::make_unique<eng::HeadlessRenderer>(log);
    const Shot again = Draw({Quad({0, 0, 100, 100}, kWhite, sprite)}, "from-file-again");
    EXPECT_PRED2(Near, again.At(75, 75), kGreenPixel);
    EXPECT_FALSE(sprite->pixelsHeld());
    EXPECT_FALSE(LoggedError());
}

// A decoded picture made into a texture ahead of its first drawing: the pixels go at once and
// the frame that draws it draws what drawing it straight from its pixels draws.
TEST_F(HeadlessDrawing, APictureUploadedAheadIsATextureBeforeItsFirstFrame) {
    const auto file = ShotPath("checker-ahead");
    ASSERT_TRUE(eng::WritePng(file, 2, 2, Checker()->pixels()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto ahead = eng::Sprite::Deferred(bytes, "Checker");
    // A twin from the same bytes that is not uploaded ahead, as the reference for the comparison
    // below.
    const auto drawn = eng::Sprite::Deferred(bytes, "Checker");
    // Called for its effect: it decodes the picture, so the upload starts from pixels that are
    // held.
    ahead->pixels();
    EXPECT_TRUE(renderer->UploadAhead(*ahead));
    EXPECT_TRUE(ahead->rendererCache);
    EXPECT_FALSE(ahead->pixelsHeld()) << "no second copy beside the texture";
    const Shot fromAhead = Draw({Quad({0, 0, 100, 100}, kWhite, ahead)}, "uploaded-ahead");
    EXPECT_FALSE(ahead->pixelsHeld()) << "not decoded again to be drawn";
    const Shot fromPixels = Draw({Quad({0, 0, 100, 100}, kWhite, drawn)}, "uploaded-on-drawing");
    // The four texel centres and (50, 50), where all four texels meet and a difference in
    // smoothing would show.
    const std::vector<std::pair<int, int>> points = {
        {25, 75}, {75, 75}, {25, 25}, {75, 25}, {50, 50}};
    for (const auto& [x, y] : points) {
        EXPECT_EQ(fromAhead.At(x, y), fromPixels.At(x, y)) << x << "," << y;
    }
    EXPECT_FALSE(LoggedError());
}

// Pieces of a picture that meet at a fraction of a pixel (a nine-sliced panel at a tablet's
// scale) meet without a pixel between them, coloured or textured, stretched or not.
TEST_F(HeadlessDrawing, PiecesThatMeetAtAFractionLeaveNoGap) {
    // Every byte is 255, so the texels are opaque white and the red comes from the vertex colour,
    // as in the untextured row.
    const auto red =
        std::make_shared<eng::Sprite>("Red", 2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 255));
    std::vector<eng::DrawCommand> pieces;
    for (const float top : {10.0f, 40.0f, 70.0f}) {
        const bool textured = top > 10;
        // The middle row's pieces are drawn from a texture, the top row's are colour; the bottom
        // row's edges fall on different fractions.
        const float a = top > 40 ? 10.5f : 10.6f;
        const float b = top > 40 ? 31.5f : 30.3f;
        const float c = top > 40 ? 52.49f : 50.9f;
        const std::shared_ptr<const eng::Sprite> sprite = textured ? red : nullptr;
        pieces.push_back(Quad({a, top, b - a, 20}, {1, 0, 0, 1}, sprite));
        pieces.push_back(Quad({b, top, c - b, 20}, {1, 0, 0, 1}, sprite));
    }
    const Shot shot = Draw(pieces, "meeting-pieces");
    for (const int row : {20, 50, 80}) {
        // Starts and stops inside the outer edges, which are fractional too, so that only the
        // joint can fail.
        for (int x = 12; x < 50; ++x) {
            // Compared exactly: a joint pixel blended even slightly with the white behind it would
            // differ from pure red.
            EXPECT_EQ(shot.At(x, row), kRedPixel) << "x " << x << ", row " << row;
        }
    }
}

TEST_F(HeadlessDrawing, RotatedQuadTurnsAboutItsCentre) {
    // 80 wide and 20 high, centred on (100, 75), turned upright.
    const Shot shot = Draw({RotatedQuad({60, 65, 80, 20}, 90, kBlue)}, "rotated");
    // Upright, the quad spans x 90 to 110 and y 35 to 115. The two white samples at x 130 and 70
    // were inside it before the turn, so they fail if it was not turned.
    EXPECT_EQ(shot.At(100, 75), kBluePixel);
    EXPECT_EQ(shot.At(100, 110), kBluePixel);
    EXPECT_EQ(shot.At(100, 40), kBluePixel);
    EXPECT_EQ(shot.At(130, 75), kWhitePixel);
    EXPECT_EQ(shot.At(70, 75), kWhitePixel);
}

TEST_F(HeadlessDrawing, MaskKeepsDrawingInside) {
    auto quad = Quad({0, 0, 200, 150}, kRed);
    // Keeps x 50 to 110 and y 40 to 70. The samples lie one or two pixels to either side of these
    // edges, so a mask that is off by more than that, or upside down, is noticed.
    quad.clips = {{{50, 40, 60, 30}, false}};
    const Shot shot = Draw({quad}, "mask");
    EXPECT_EQ(shot.At(51, 41), kRedPixel);
    EXPECT_EQ(shot.At(108, 68), kRedPixel);
    EXPECT_EQ(shot.At(48, 50), kWhitePixel);
    EXPECT_EQ(shot.At(80, 72), kWhitePixel);
    EXPECT_EQ(shot.At(112, 50), kWhitePixel);
}

TEST_F(HeadlessDrawing, HoleKeepsDrawingOutside) {
    auto quad = Quad({0, 0, 200, 150}, kRed);
    // The same rectangle as in the mask test, so what was kept there is cut here.
    quad.clips = {{{50, 40, 60, 30}, true}};
    const Shot shot = Draw({quad}, "hole");
    EXPECT_EQ(shot.At(80, 55), kWhitePixel);
    EXPECT_EQ(shot.At(51, 41), kWhitePixel);
    // Left of the hole, above, right and below it, then near two opposite corners of the screen.
    for (const auto& [x, y] :
         {std::pair{48, 50}, {80, 72}, {112, 50}, {80, 38}, {5, 5}, {195, 145}}) {
        EXPECT_EQ(shot.At(x, y), kRedPixel) << x << "," << y;
    }
}

TEST_F(HeadlessDrawing, MaskAndHoleTogetherLeaveAFrame) {
    auto quad = Quad({0, 0, 200, 150}, kGreen);
    // The mask spans x 40 to 160 and y 30 to 120, the hole x 60 to 140 and y 50 to 100. What
    // remains is a band 20 wide on all four sides.
    quad.clips = {{{40, 30, 120, 90}, false}, {{60, 50, 80, 50}, true}};
    const Shot shot = Draw({quad}, "frame");
    EXPECT_EQ(shot.At(45, 75), kGreenPixel);
    EXPECT_EQ(shot.At(100, 75), kWhitePixel);
    EXPECT_EQ(shot.At(20, 75), kWhitePixel);
    EXPECT_EQ(shot.At(100, 110), kGreenPixel);
}

TEST_F(HeadlessDrawing, TrianglesWithoutIndicesAreAList) {
    eng::DrawCommand triangles;
    // Every three vertices make a triangle of their own. The texture coordinates stay at their
    // defaults, as there is no sprite to look up.
    triangles.vertices = {{{0, 0}, {}, kRed},     {{100, 0}, {}, kRed},   {{0, 100}, {}, kRed},
                          {{100, 50}, {}, kBlue}, {{200, 50}, {}, kBlue}, {{200, 150}, {}, kBlue}};
    const Shot shot = Draw({triangles}, "triangle-list");
    // The red triangle's long side is x + y = 100: 20 + 20 is within it and 80 + 80 beyond.
    EXPECT_EQ(shot.At(20, 20), kRedPixel);
    EXPECT_EQ(shot.At(80, 80), kWhitePixel);  // beyond the first one's long side
    // The blue one lies below the line y = x - 50: at x 180 that is 130, above the sample's 100;
    // at x 120 it is 70, below the sample's 130.
    EXPECT_EQ(shot.At(180, 100), kBluePixel);
    EXPECT_EQ(shot.At(120, 130), kWhitePixel);
}

TEST_F(HeadlessDrawing, BadIndicesAreReportedAndSkipped) {
    auto bad = Quad({0, 0, 50, 50}, kRed);
    // A quad has vertices 0 to 3, so only the last index is out of range. The whole command has to
    // be dropped, while the one after it still draws.
    bad.indices = {0, 1, 7};
    const Shot shot = Draw({bad, Quad({100, 0, 50, 50}, kBlue)}, "bad-indices");
    EXPECT_TRUE(LoggedError());
    EXPECT_EQ(shot.At(25, 25), kWhitePixel);
    EXPECT_EQ(shot.At(125, 25), kBluePixel);
}

TEST_F(HeadlessDrawing, FrameFollowsTheSizeAskedFor) {
    // A smaller frame first, so that the second one fails if the renderer keeps its first size.
    Draw({}, "small", 40, 30);
    const Shot shot = Draw({Quad({0, 0, 10, 10}, kRed)}, "large", 300, 220);
    EXPECT_EQ(shot.width(), 300);
    EXPECT_EQ(shot.height(), 220);
    EXPECT_EQ(shot.At(5, 5), kRedPixel);
}

TEST_F(HeadlessDrawing, NoScreenshotBeforeTheFirstFrame) {
    const auto file = ShotPath("none");
    // Screenshots are kept between runs, so an old file could make the last check fail.
    std::filesystem::remove(file);
    EXPECT_FALSE(renderer->SaveScreenshot(file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HeadlessDrawing, UnwritableScreenshotFails) {
    // Draws a frame first, so that the failure below comes from the path and not from having
    // nothing to save.
    Draw({}, "ok");
    const auto blocker = ShotPath("blocker");  // a file where a folder would have to be
    std::filesystem::remove_all(blocker);
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // save.
    std::ofstream(blocker) << "not a folder";
    EXPECT_FALSE(renderer->SaveScreenshot(blocker / "shot.png"));
    EXPECT_TRUE(LoggedError());
}

// Text.

eng::TextStyle Style(float size, eng::Color color = kBlack) {
    eng::TextStyle style;
    style.size = size;
    style.color = color;
    return style;
}

TEST_F(HeadlessDrawing, ChineseTextDrawsInsideItsRectOnly) {
    const eng::Rect rect{20, 50, 160, 50};
    const Shot shot = Draw({Label("萌宠装箱", rect, Style(36))}, "chinese");
    const auto ink = shot.Dark(rect);
    // Enough ink to rule out a blank or nearly blank picture, which would pass the check for ink
    // outside.
    EXPECT_GT(ink.inside, 200);
    EXPECT_EQ(ink.outside, 0);
    // Centred both ways: the ink's middle is near the rectangle's.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 100, 6);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 75, 8);
    EXPECT_FALSE(LoggedError());
}

TEST_F(HeadlessDrawing, TextTakesItsColour) {
    const eng::Rect rect{0, 0, 200, 150};
    const Shot shot = Draw({Label("萌宠", rect, Style(60, kRed))}, "red-text");
    int red = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const Rgb c = shot.At(x, y);
            // Smoothed edges of red on white lower green and blue but keep red at 255. This counts
            // the nearly solid pixels, and any lower red below would mean another colour was
            // drawn.
            red += c.r == 255 && c.g < 40 && c.b < 40;
            ASSERT_TRUE(c.r == 255) << "only white and red are drawn";
        }
    }
    EXPECT_GT(red, 100);
}

TEST_F(HeadlessDrawing, AlignmentPlacesTheTextInTheRect) {
    const eng::Rect rect{10, 10, 180, 130};
    auto style = Style(24);
    style.alignH = eng::TextAlignH::Left;
    style.alignV = eng::TextAlignV::Top;
    const auto topLeft = Draw({Label("Ab", rect, style)}, "top-left").Dark(rect);
    style.alignH = eng::TextAlignH::Right;
    style.alignV = eng::TextAlignV::Bottom;
    const auto bottomRight = Draw({Label("Ab", rect, style)}, "bottom-right").Dark(rect);
    // The rectangle spans x 10 to 190 and y 10 to 140. The limits leave a few pixels for the space
    // a font keeps beside, above and below its letters.
    EXPECT_LT(topLeft.minX, 16);
    EXPECT_GT(topLeft.maxY, 125);
    EXPECT_GT(bottomRight.maxX, 183);
    EXPECT_LT(bottomRight.minY, 20);
}

TEST_F(HeadlessDrawing, WrappedTextStaysInsideANarrowRect) {
    const eng::Rect rect{60, 10, 80, 130};
    auto style = Style(20);
    // Chinese characters are about as wide as the font size, so twelve of them need some 240
    // pixels and at least three lines in a width of 80.
    const Shot shot = Draw({Label("萌宠装箱是一个好玩的游戏", rect, style)}, "wrapped");
    const auto ink = shot.Dark(rect);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.Height(), 60);  // several lines
}

TEST_F(HeadlessDrawing, TransformScalesAndTurnsTheText) {
    // Centred on the origin, so that the transform's position becomes the text's middle, and
    // turning or scaling leaves that middle at (100, 75).
    const eng::Rect local{-50, -15, 100, 30};
    const auto upright = Draw({Label("萌宠装箱", local, Style(20),
                                     eng::Affine2D::Compose({100, 75, 0}, 0, {1, 1, 1}))},
                              "upright")
                             .Dark({0, 0, kWidth, kHeight});
    const auto turned = Draw({Label("萌宠装箱", local, Style(20),
                                    eng::Affine2D::Compose({100, 75, 0}, 90, {1, 1, 1}))},
                             "turned")
                            .Dark({0, 0, kWidth, kHeight});
    const auto doubled = Draw({Label("萌宠装箱", local, Style(20),
                                     eng::Affine2D::Compose({100, 75, 0}, 0, {2, 2, 1}))},
                              "doubled")
                             .Dark({0, 0, kWidth, kHeight});
    // Four characters in one line are far wider than high. The turned text is checked for the
    // reverse, which a renderer that ignored the angle would fail.
    EXPECT_GT(upright.Width(), 2 * upright.Height());
    EXPECT_GT(turned.Height(), 2 * turned.Width());
    EXPECT_NEAR(turned.Height(), upright.Width(), 3);
    // The slack is twice that of the turned text, as a small difference in the upright width
    // counts double here.
    EXPECT_NEAR(doubled.Width(), 2 * upright.Width(), 6);
    EXPECT_NEAR((doubled.minX + doubled.maxX) / 2.0, 100, 4);
}

TEST_F(HeadlessDrawing, TextIsClippedLikeTriangles) {
    auto label = Label("萌宠装箱", {0, 0, 200, 150}, Style(40));
    // The text is centred on x 100, so the mask's right edge runs through its middle and there is
    // ink to cut away.
    label.clips = {{{0, 0, 100, 150}, false}};
    const auto ink = Draw({label}, "clipped-text").Dark({0, 0, 100, 150});
    EXPECT_GT(ink.inside, 100);
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(HeadlessDrawing, TextImagesAreCachedAndDroppedWhenUnused) {
    const auto label = Label("萌宠", {0, 0, 200, 150}, Style(30));
    Draw({label}, "cached");
    Draw({label}, "cached-again");
    // The same text in the same style and rectangle shares one image across both frames.
    EXPECT_EQ(renderer->drawing().cachedTextImages(), 1u);
    // Frames without any text let the cached image age until it is dropped. They are kept tiny
    // because only their number matters.
    for (std::uint64_t i = 0; i < 700; ++i) {
        renderer->BeginFrame(8, 8, kWhite);
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->drawing().cachedTextImages(), 0u);
}

// Measuring.

TEST_F(HeadlessDrawing, MeasuredWidthGrowsWithTheText) {
    auto style = Style(32);
    style.wrap = false;
    // Wrapping is off, so the width of 0 is no limit.
    const eng::Vec2 one = renderer->MeasureText("萌", style, 0);
    const eng::Vec2 four = renderer->MeasureText("萌宠装箱", style, 0);
    EXPECT_GT(one.x, 20);
    // The characters are equally wide, so nothing may be added or lost between them beyond
    // rounding.
    EXPECT_NEAR(four.x, 4 * one.x, 2);
    EXPECT_FLOAT_EQ(four.y, one.y);
    EXPECT_GT(renderer->MeasureText("Hello world", style, 0).x,
              renderer->MeasureText("Hello", style, 0).x);
    // Empty text has no height either, not that of an empty line.
    EXPECT_EQ(renderer->MeasureText("", style, 0), (eng::Vec2{0, 0}));
}

TEST_F(HeadlessDrawing, MeasuredTextWrapsAtTheWidth) {
    auto style = Style(32);
    // Eight characters at size 32 take about 256 pixels, so 1000 keeps them on one line as the
    // reference for the wrapped text.
    const eng::Vec2 line = renderer->MeasureText("萌宠装箱萌宠装箱", style, 1000);
    // Half the line holds four of the eight characters; the extra pixel keeps rounding from
    // pushing the fourth onto another line.
    const eng::Vec2 wrapped = renderer->MeasureText("萌宠装箱萌宠装箱", style, line.x / 2 + 1);
    EXPECT_LE(wrapped.x, line.x / 2 + 1);
    // Two lines, with a little less than double allowed for line spacing.
    EXPECT_GT(wrapped.y, 1.8f * line.y);
    style.wrap = false;
    // With wrapping off the width is ignored and the size matches the single line exactly.
    EXPECT_EQ(renderer->MeasureText("萌宠装箱萌宠装箱", style, line.x / 2), line);
}

TEST_F(HeadlessDrawing, MeasureScalesWithSizeAndBold) {
    auto style = Style(20);
    const eng::Vec2 small = renderer->MeasureText("Snugglefill", style, 0);
    style.size = 40;
    const eng::Vec2 large = renderer->MeasureText("Snugglefill", style, 0);
    // Letter widths may be rounded at each size, so doubling the size is held only to within a
    // tenth of the small width.
    EXPECT_NEAR(large.x, 2 * small.x, 0.1 * small.x);
    style.bold = true;
    // Not strictly wider, since bold may thicken the strokes without widening the text.
    EXPECT_GE(renderer->MeasureText("Snugglefill", style, 0).x, large.x);
}

TEST_F(HeadlessDrawing, MissingFontIsReportedAndDrawsNothing) {
    eng::HeadlessRenderer without(log, "/nonexistent/font.ttf");
    // Measured before any frame is drawn, so a missing font has to show as an empty size and a
    // logged error here already.
    EXPECT_EQ(without.MeasureText("萌宠", Style(20), 100), (eng::Vec2{0, 0}));
    EXPECT_TRUE(LoggedError());
    without.BeginFrame(50, 50, kWhite);
    without.Submit(Label("萌宠", {0, 0, 50, 50}, Style(20)));
    without.EndFrame();
    const auto file = ShotPath("no-font");
    // The frame itself must still come out, only without text. The rectangle below covers the
    // whole picture, so counting the ink inside it is enough.
    ASSERT_TRUE(without.SaveScreenshot(file));
    EXPECT_EQ(Shot(file).Dark({0, 0, 50, 50}).inside, 0);
}

}  // namespace
