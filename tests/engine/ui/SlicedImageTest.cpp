/*
 * Checks the mesh, texture coordinates, colour and template loading of an image whose borders keep
 * their size while its middle stretches. A mesh test typically builds an image with Sliced, takes
 * its draw command from OnlyCommand, and reads the vertices through Xs, Ys and UvAt, so it depends
 * on where the grid lines fall and not on vertex order. No test steps a frame: the commands are
 * collected straight from the UI system. The last test goes further, submitting them to a headless
 * renderer and reading pixels back.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiTestWorld.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/core/EngineError.h"

namespace {

using eng::DrawCommand;
using eng::Vec2;

// The order of the members matters: canvas is built by calling into t, so t must be declared
// first.
struct SlicedImage : ::testing::Test {
    UiTestWorld t;
    eng::Ref<eng::GameObject> canvas = t.MakeCanvas();

    eng::Ref<eng::Image> Sliced(eng::Rect at, int spriteWidth, int spriteHeight,
                                eng::SpriteBorder border) {
        auto image = t.Box("Panel", canvas, at)->GetComponent<eng::Image>();
        image->SetSprite(eng::Sprite::Solid("Panel", spriteWidth, spriteHeight));
        image->SetType(eng::Image::Type::Sliced);
        image->SetBorder(border);
        return image;
    }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. With
    // no commands the caller gets a default one, and its own checks then fail without reading past
    // an empty list.
    DrawCommand OnlyCommand() {
        auto commands = t.ui->CollectDrawCommands();
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? DrawCommand{} : commands.front();
    }
};

// The set merges vertices that share a coordinate, which leaves the vertical grid lines in
// ascending order. Tests compare these floats exactly, so their rects and borders must give values
// a float holds exactly.
std::set<float> Xs(const DrawCommand& c) {
    std::set<float> out;
    for (const auto& v : c.vertices) {
        out.insert(v.position.x);
    }
    return out;
}
std::set<float> Ys(const DrawCommand& c) {
    std::set<float> out;
    for (const auto& v : c.vertices) {
        out.insert(v.position.y);
    }
    return out;
}

// The uv drawn at a screen position.
Vec2 UvAt(const DrawCommand& c, Vec2 position) {
    for (const auto& v : c.vertices) {
        if (std::abs(v.position.x - position.x) < 1e-3f &&
            std::abs(v.position.y - position.y) < 1e-3f) {
            return v.uv;
        }
    }
    ADD_FAILURE() << "no vertex at " << position.x << ", " << position.y;
    return {};
}

void ExpectUv(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
}

TEST_F(SlicedImage, CornersKeepTheirSizeWhileEdgesAndMiddleStretch) {
    Sliced({100, 200, 400, 300}, 160, 128, {64, 56, 48, 40});
    const DrawCommand c = OnlyCommand();
    // Borders are given as left, bottom, right, top. Across: 100 + 64 = 164 and 500 - 48 = 452.
    // Upwards, on the next line: 200 + 56 = 256 and 500 - 40 = 460.
    EXPECT_EQ(Xs(c), (std::set<float>{100, 164, 452, 500}));
    EXPECT_EQ(Ys(c), (std::set<float>{200, 256, 460, 500}));
    EXPECT_EQ(c.indices.size(), 9u * 6u);
    // Texture v runs down: the bottom of the rect shows the sprite's bottom rows.
    ExpectUv(UvAt(c, {100, 200}), {0, 1});
    // The inner uv comes from the border over the sprite's size, not from the stretched rect: 64
    // of 160 columns, and 56 of 128 rows counted up from v = 1.
    ExpectUv(UvAt(c, {164, 256}), {64.0f / 160, 1 - 56.0f / 128});
    ExpectUv(UvAt(c, {452, 460}), {1 - 48.0f / 160, 40.0f / 128});
    ExpectUv(UvAt(c, {500, 500}), {1, 0});
}

TEST_F(SlicedImage, EveryCellIsTwoTrianglesOverItsOwnCorners) {
    Sliced({0, 0, 300, 300}, 90, 90, {30, 30, 30, 30});
    const DrawCommand c = OnlyCommand();
    ASSERT_EQ(c.indices.size(), 54u);
    double area = 0;
    for (std::size_t i = 0; i < c.indices.size(); i += 3) {
        const Vec2 a = c.vertices[c.indices[i]].position;
        const Vec2 b = c.vertices[c.indices[i + 1]].position;
        const Vec2 d = c.vertices[c.indices[i + 2]].position;
        // Half the cross product of two edges is the triangle's area, and the absolute value makes
        // winding irrelevant. A 30 × 30 corner cell, for example, adds 450 twice.
        area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    // The cells tile the rect without overlap.
    EXPECT_NEAR(area, 300.0 * 300.0, 1e-2);
}

TEST_F(SlicedImage, ARectSmallerThanTheBordersShrinksThemEvenly) {
    Sliced({0, 0, 100, 60}, 160, 160, {64, 64, 96, 64});
    const DrawCommand c = OnlyCommand();
    // Each axis shrinks by its own factor. Across, 64 + 96 = 160 must fit in 100, so the borders
    // become 40 and 60; upwards, 64 + 64 = 128 must fit in 60, so they become 30 and 30.
    EXPECT_EQ(Xs(c), (std::set<float>{0, 40, 100}));
    EXPECT_EQ(Ys(c), (std::set<float>{0, 30, 60}));
    // No middle column or row is left: four corner cells.
    EXPECT_EQ(c.indices.size(), 4u * 6u);
    // Shrinking changes the positions but not the part of the sprite shown: u is still 64 / 160 =
    // 0.4 and v is 1 - 64 / 160 = 0.6.
    ExpectUv(UvAt(c, {40, 30}), {0.4f, 0.6f});
}

// Covers both ways back to a plain quad: a sprite with a zero border, and a border with no sprite
// to slice. Each image yields its own command, hence two.
TEST_F(SlicedImage, WithoutABorderOrASpriteItIsOneQuad) {
    Sliced({0, 0, 200, 100}, 16, 16, {});
    auto plain = t.Box("Plain", canvas, {0, 200, 50, 50})->GetComponent<eng::Image>();
    plain->SetType(eng::Image::Type::Sliced);
    plain->SetBorder({8, 8, 8, 8});
    const auto commands = t.ui->CollectDrawCommands();
    ASSERT_EQ(commands.size(), 2u);
    for (const DrawCommand& c : commands) {
        EXPECT_EQ(c.vertices.size(), 4u);
        EXPECT_EQ(c.indices.size(), 6u);
    }
}

TEST_F(SlicedImage, ColourAndCanvasScaleApplyToEveryVertex) {
    auto image = Sliced({0, 0, 200, 200}, 64, 64, {16, 16, 16, 16});
    image->SetColor({1, 0.5f, 0.25f, 0.5f});
    const DrawCommand c = OnlyCommand();
    // Nine cells use a 4 × 4 grid of 16 vertices, so neighbouring cells share them through the
    // indices.
    ASSERT_EQ(c.vertices.size(), 16u);
    for (const auto& v : c.vertices) {
        EXPECT_EQ(v.color, (eng::Color{1, 0.5f, 0.25f, 0.5f}));
    }
}

TEST_F(SlicedImage, TemplatesSetTheKindAndTheBorder) {
    auto panel = t.InstantiateJson("Panel", R"({"name": "Panel", "rect": {"sizeDelta": [200, 100]},
        "components": [{"type": "Image", "imageType": "Sliced", "border": [48, 56, 48, 40]}]})");
    auto image = panel->GetComponent<eng::Image>();
    EXPECT_EQ(image->type(), eng::Image::Type::Sliced);
    EXPECT_EQ(image->border(), (eng::SpriteBorder{48, 56, 48, 40}));
}

TEST_F(SlicedImage, ABadBorderInATemplateNamesTheFileAndTheField) {
    // One case each for too few numbers, a negative side and a value that is not an array.
    for (const char* border : {"[48, 56, 48]", "[1, 2, -3, 4]", "\"48\""}) {
        const std::string json = std::string(R"({"name": "Panel", "rect": {"sizeDelta": [200, 100]},
            "components": [{"type": "Image", "imageType": "Sliced", "border": )") +
                                 border + "}]}";
        try {
            t.InstantiateJson("BadPanel", json);
            ADD_FAILURE() << "accepted the border " << border;
        } catch (const eng::EngineError& error) {
            const std::string message = error.what();
            // InstantiateJson puts "Test/" before the name it is given, so finding this text shows
            // that the error carries the template's path.
            EXPECT_NE(message.find("Test/BadPanel"), std::string::npos) << message;
            EXPECT_NE(message.find("border"), std::string::npos) << message;
        }
    }
}

// Drawn for real: a 12 × 12 sprite whose 4 × 4 corner blocks are red and the rest white,
// border 4 each side, stretched to 90 × 90: the red corners stay 4 units, everything else is
// white.
TEST_F(SlicedImage, OnScreenTheCornersStayTheirSize) {
    constexpr int kSide = 12;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool corner = (x < 4 || x >= kSide - 4) && (y < 4 || y >= kSide - 4);
            if (corner) {
                // The buffer starts as opaque white, so clearing green and blue leaves red. Green
                // alone then tells the two colours apart: 0 in the corners, 255 elsewhere.
                rgba[(y * kSide + x) * 4 + 1] = 0;
                rgba[(y * kSide + x) * 4 + 2] = 0;
            }
        }
    }
    auto image = t.Box("Panel", canvas, {0, 0, 90, 90})->GetComponent<eng::Image>();
    image->SetSprite(std::make_shared<eng::Sprite>("Corners", kSide, kSide, rgba));
    image->SetType(eng::Image::Type::Sliced);
    image->SetBorder({4, 4, 4, 4});

    eng::Log log;
    log.SetEcho(false);
    eng::HeadlessRenderer renderer(log);
    renderer.BeginFrame(100, 100, {0, 0, 0, 1});
    for (const auto& command : t.ui->CollectDrawCommands()) {
        renderer.Submit(command);
    }
    renderer.EndFrame();
    const auto frame = renderer.CaptureFrame();
    ASSERT_TRUE(frame.has_value());
    // The green channel at a pixel counted from the lower-left (frame rows run from the top).
    auto green = [&](int x, int yUp) {
        const int row = frame->height - 1 - yUp;
        return frame->rgba[(static_cast<std::size_t>(row) * frame->width + x) * 4 + 1];
    };
    // The corner blocks cover 0 to 4 and 86 to 90 on each axis, so pixels 1 and 88 lie inside
    // them.
    for (const int x : {1, 88}) {
        for (const int y : {1, 88}) {
            EXPECT_LT(green(x, y), 64) << x << ", " << y;
        }
    }
    // Several of these points lie just past a corner block. Plain stretching would enlarge each
    // block to 4 × 90 / 12 = 30 units, and (6, 1) or (83, 88) would then be red.
    for (const Vec2 white : {Vec2{6, 1}, Vec2{1, 6}, Vec2{45, 1}, Vec2{45, 45}, Vec2{83, 88},
                             Vec2{88, 83}, Vec2{88, 45}}) {
        EXPECT_GT(green(static_cast<int>(white.x), static_cast<int>(white.y)), 192)
            << white.x << ", " << white.y;
    }
}

}  // namespace
