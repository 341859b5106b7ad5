// Pictures drawn at another size than their own are drawn from a kept stretched copy once the
// same size is asked for two frames in a row; the copy must draw exactly the pixels that
// stretching the picture directly draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/sdl/ScaledCopyCache.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace {

using namespace drawing;
using eng::SdlRendererPtr;
using eng::SurfacePtr;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A picture whose every texel differs, with see-through and half see-through parts, so a copy
// that samples one texel off or blends differently shows.
std::shared_ptr<const eng::Sprite> Busy(int width = 37, int height = 23) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint8_t>(x * 7 + y * 3));
            pixels.push_back(static_cast<std::uint8_t>(255 - x * 5));
            pixels.push_back(static_cast<std::uint8_t>(y * 11));
            pixels.push_back(static_cast<std::uint8_t>((x + y) % 5 == 0 ? 0 : (x % 3 ? 255 : 120)));
        }
    }
    return std::make_shared<eng::Sprite>("Busy", width, height, std::move(pixels));
}

// A quad as the user interface sends one: lower-left, upper-left, upper-right, lower-right,
// split along the upper-left to lower-right diagonal; `uv` is the part of the picture.
eng::DrawCommand UiQuad(eng::Rect r, std::shared_ptr<const eng::Sprite> sprite, eng::Color color,
                        eng::Rect uv = {0, 0, 1, 1}) {
    eng::DrawCommand command;
    command.sprite = std::move(sprite);
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    command.vertices = {{{r.x, r.y}, {u0, v1}, color},
                        {{r.x, r.y + r.height}, {u0, v0}, color},
                        {{r.x + r.width, r.y + r.height}, {u1, v0}, color},
                        {{r.x + r.width, r.y}, {u1, v1}, color}};
    command.indices = {1, 2, 3, 1, 3, 0};
    return command;
}

struct CopyCase {
    std::string name;
    eng::Rect rect;
    eng::Color color;
    eng::Rect uv;
    std::vector<eng::ScreenClip> clips;
    bool copied;  // whether the copy is used (a cut-off picture is always stretched directly)
};

std::ostream& operator<<(std::ostream& out, const CopyCase& c) {
    return out << c.name;
}

class ScaledCopy : public ::testing::TestWithParam<CopyCase> {
  protected:
    void SetUp() override { log.SetEcho(false); }

    // One frame: a half see-through backdrop, the case's picture, then a see-through colour
    // over part of it.
    eng::FrameImage Frame(const std::shared_ptr<const eng::Sprite>& sprite) {
        const CopyCase& c = GetParam();
        renderer.BeginFrame(kWidth, kHeight, {0.9f, 0.8f, 0.7f, 1});
        renderer.Submit(Quad({10, 10, 100, 80}, {0.2f, 0.4f, 0.9f, 0.6f}));
        eng::DrawCommand picture = UiQuad(c.rect, sprite, c.color, c.uv);
        picture.clips = c.clips;
        renderer.Submit(picture);
        renderer.Submit(Quad({40, 30, 50, 50}, {1, 0, 0, 0.3f}));
        renderer.EndFrame();
        auto frame = renderer.CaptureFrame();
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(eng::FrameImage{});
    }

    eng::Log log;
    eng::HeadlessRenderer renderer{log};
};

TEST_P(ScaledCopy, DrawsThePixelsOfTheDirectStretch) {
    const auto sprite = Busy();
    const eng::FrameImage direct = Frame(sprite);
    EXPECT_EQ(renderer.drawing().scaledCopies(), 0u);  // one frame is no reason to keep a copy
    const eng::FrameImage second = Frame(sprite);
    const eng::FrameImage third = Frame(sprite);
    EXPECT_EQ(renderer.drawing().scaledCopies(), GetParam().copied ? 1u : 0u);
    ASSERT_EQ(direct.rgba.size(), second.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < direct.rgba.size(); ++i) {
        differing += direct.rgba[i] != second.rgba[i] || direct.rgba[i] != third.rgba[i];
    }
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaledCopy,
    ::testing::Values(
        CopyCase{"HalfSizeOnWholePixels", {20, 20, 18, 11}, kWhite, {0, 0, 1, 1}, {}, true},
        CopyCase{
            "SmallerAtFractions", {20.4f, 17.6f, 29.7f, 15.3f}, kWhite, {0, 0, 1, 1}, {}, true},
        CopyCase{"LargerAtFractions", {5.25f, 3.5f, 101.9f, 77.1f}, kWhite, {0, 0, 1, 1}, {}, true},
        CopyCase{"TintedAndSeeThrough",
                 {30.5f, 12.2f, 60.3f, 41.8f},
                 {1, 0.5f, 0.25f, 0.6f},
                 {0, 0, 1, 1},
                 {},
                 true},
        CopyCase{"PartOfThePicture",
                 {12.3f, 40.7f, 70.1f, 20.2f},
                 kWhite,
                 {0.27f, 0.13f, 0.46f, 0.61f},
                 {},
                 true},
        CopyCase{"InsideAMask",
                 {30, 30, 50, 40},
                 kWhite,
                 {0, 0, 1, 1},
                 {{{20, 20, 100, 80}, false}},
                 true},
        CopyCase{"CutByAMask",
                 {30.5f, 30.5f, 50, 40},
                 kWhite,
                 {0, 0, 1, 1},
                 {{{45, 20, 100, 80}, false}},
                 false},
        CopyCase{"AroundAHole",
                 {30, 30, 50, 40},
                 kWhite,
                 {0, 0, 1, 1},
                 {{{50, 40, 10, 10}, true}},
                 false},
        CopyCase{"PastTheFrameEdge", {120.5f, 90.25f, 70, 45}, kWhite, {0, 0, 1, 1}, {}, false}),
    [](const ::testing::TestParamInfo<CopyCase>& param) { return param.param.name; });

struct ScaledCopies : ::testing::Test {
    void SetUp() override { log.SetEcho(false); }
    void DrawFrame(const std::vector<eng::DrawCommand>& commands) {
        renderer.BeginFrame(kWidth, kHeight, kWhite);
        for (const auto& command : commands) {
            renderer.Submit(command);
        }
        renderer.EndFrame();
    }
    std::size_t copies() { return renderer.drawing().scaledCopies(); }

    eng::Log log;
    eng::HeadlessRenderer renderer{log};
};

TEST_F(ScaledCopies, ASizeThatChangesEveryFrameKeepsNoCopy) {
    const auto sprite = Busy();
    for (int i = 0; i < 30; ++i) {
        DrawFrame({UiQuad({20, 20, 40.0f + static_cast<float>(i), 30}, sprite, kWhite)});
    }
    EXPECT_EQ(copies(), 0u);
}

TEST_F(ScaledCopies, APictureAtItsOwnSizeNeedsNoCopy) {
    const auto sprite = Busy();
    for (int i = 0; i < 3; ++i) {
        DrawFrame({UiQuad({20, 20, 37, 23}, sprite, kWhite)});
    }
    EXPECT_EQ(copies(), 0u);
}

TEST_F(ScaledCopies, CopiesGoWhenUnusedForAWhileOrWhenTheirPictureGoes) {
    auto kept = Busy();
    auto dropped = Busy(20, 20);
    for (int i = 0; i < 3; ++i) {
        DrawFrame(
            {UiQuad({10, 10, 18, 11}, kept, kWhite), UiQuad({50, 50, 40, 40}, dropped, kWhite)});
    }
    EXPECT_EQ(copies(), 2u);
    dropped.reset();  // the picture and its texture are gone
    DrawFrame({UiQuad({10, 10, 18, 11}, kept, kWhite)});
    EXPECT_EQ(copies(), 1u);
    for (std::uint64_t i = 0; i <= eng::ScaledCopyCache::kKeepFrames; ++i) {
        DrawFrame({});
    }
    EXPECT_EQ(copies(), 0u);
}

TEST_F(ScaledCopies, CopiesStayWithinTheirBudget) {
    // Each copy is 150 x 110 pixels: far more pictures than the budget holds.
    std::vector<std::shared_ptr<const eng::Sprite>> sprites;
    std::vector<eng::DrawCommand> commands;
    for (int i = 0; i < 250; ++i) {
        sprites.push_back(Busy(8, 8));
        commands.push_back(UiQuad({5, 5, 150, 110}, sprites.back(), {1, 1, 1, 0.01f}));
    }
    DrawFrame(commands);
    DrawFrame(commands);
    const std::size_t perCopy = 150 * 110 * 4;
    EXPECT_EQ(copies(), eng::ScaledCopyCache::kMaxBytes / perCopy);
}

// The cache on its own, with textures of a software renderer drawing into a plain surface.
struct CopyCache : ::testing::Test {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32)};
    SdlRendererPtr sdl{SDL_CreateSoftwareRenderer(surface.get())};
    eng::ScaledCopyCache cache;
    int made = 0;

    eng::ScaledCopyCache::Make Maker() {
        return [this](const eng::ScaledCopyKey& key) {
            ++made;
            return eng::TexturePtr(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGBA32,
                                                     SDL_TEXTUREACCESS_TARGET, key.width,
                                                     key.height));
        };
    }
    static eng::ScaledCopyKey Key(const void* source, int width, int height, int part = 0) {
        return {source, part, 0, 8, 8, width, height};
    }
};

TEST_F(CopyCache, ACopyIsMadeOnTheSecondFrameInARowAndThenKept) {
    const auto source = std::make_shared<int>(0);
    const auto key = Key(source.get(), 100, 50);
    EXPECT_EQ(cache.Find(key, source, 1, Maker()), nullptr);
    EXPECT_EQ(cache.Find(key, source, 3, Maker()), nullptr);  // not in a row
    SDL_Texture* copy = cache.Find(key, source, 4, Maker());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cache.Find(key, source, 9, Maker()), copy);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(cache.bytes(), 100u * 50u * 4u);
}

TEST_F(CopyCache, AnotherTextureAtTheSameAddressIsAnotherPicture) {
    auto source = std::make_shared<int>(0);
    const auto key = Key(source.get(), 10, 10);
    cache.Find(key, source, 1, Maker());
    ASSERT_NE(cache.Find(key, source, 2, Maker()), nullptr);
    const auto other = std::make_shared<int>(1);  // its owner differs, whatever the address
    EXPECT_EQ(cache.Find(key, other, 3, Maker()), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(CopyCache, TheLongestUnusedCopiesMakeRoomAndThoseInUseStay) {
    const auto source = std::make_shared<int>(0);
    // Copies of a little over a quarter of the budget each: three fit, four do not.
    const int side = static_cast<int>(std::sqrt(eng::ScaledCopyCache::kMaxBytes / 16)) + 8;
    std::vector<eng::ScaledCopyKey> keys;
    for (int i = 0; i < 6; ++i) {
        keys.push_back(Key(source.get(), side, side, i));
    }
    for (int i = 0; i < 3; ++i) {
        cache.Find(keys[i], source, 1, Maker());
        ASSERT_NE(cache.Find(keys[i], source, 2, Maker()), nullptr);
    }
    cache.Find(keys[0], source, 10, Maker());  // key 0 stays in use
    cache.Find(keys[3], source, 10, Maker());
    cache.Find(keys[4], source, 10, Maker());
    cache.Find(keys[0], source, 11, Maker());
    // Keys 1 and 2, unused since frame 2, make room.
    EXPECT_NE(cache.Find(keys[3], source, 11, Maker()), nullptr);
    EXPECT_NE(cache.Find(keys[4], source, 11, Maker()), nullptr);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_LE(cache.bytes(), eng::ScaledCopyCache::kMaxBytes);
    EXPECT_NE(cache.Find(keys[0], source, 12, Maker()), nullptr);  // still there
    cache.Find(keys[5], source, 11, Maker());
    EXPECT_EQ(cache.Find(keys[5], source, 12, Maker()), nullptr);  // everything else in use
}

}  // namespace
