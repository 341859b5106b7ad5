/*
 * Covers the choice of window shape, drawing and the placement of text input on SDL's offscreen
 * driver, and SdlDevice with plain values. Tests that need a window take hidden offscreen options
 * from the fixture, change them if needed, and build the window themselves, so that each picks its
 * own model or size.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawingFixture.h"
#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/SdlTextInput.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace {

using namespace drawing;

struct ShapeCase {
    const char* model;
    eng::WindowSize size;
};

TEST(SdlWindowShape, TabletModelsGetTheTabletShape) {
    // The model is matched at its start and without regard to case: "IPAD13,4" and even "ipa" get
    // the tablet shape, while "xipad" and an empty name fall back to the phone shape.
    const ShapeCase cases[] = {{"iPhone12,1", {540, 960}}, {"Pixel 7", {540, 960}},
                               {"", {540, 960}},           {"iPad8,1", {768, 1024}},
                               {"IPAD13,4", {768, 1024}},  {"ipa", {768, 1024}},
                               {"xipad", {540, 960}}};
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(eng::SdlWindow::DefaultSize(c.model), c.size) << c.model;
    }
}

struct OffscreenWindow : ::testing::Test {
    eng::Log log;
    void SetUp() override { log.SetEcho(false); }
    eng::SdlWindowOptions Options(std::string model = "iPhone12,1") {
        eng::SdlWindowOptions options;
        options.model = std::move(model);
        options.hidden = true;
        options.videoDriver = "offscreen";
        return options;
    }
};

TEST_F(OffscreenWindow, OpensInTheModelsShapeAndDrawsByPixelSize) {
    eng::SdlWindow window(log, Options("iPad8,1"));
    const eng::ScreenGeometry g = window.geometry();
    EXPECT_EQ(g.windowWidth, 768);
    EXPECT_EQ(g.windowHeight, 1024);
    EXPECT_EQ(g.pixelWidth, 768);
    EXPECT_EQ(g.pixelHeight, 1024);
    // Built from the window here, so the screen size has to come from the window's geometry and
    // not from numbers passed in.
    const eng::SdlDevice device("iPad8,1", std::filesystem::temp_directory_path(), window);
    EXPECT_EQ(device.screenWidth(), 768);
    EXPECT_EQ(device.screenHeight(), 1024);

    auto& renderer = window.renderer();
    renderer.BeginFrame(g.pixelWidth, g.pixelHeight, kWhite);
    renderer.Submit(Quad({100, 100, 200, 50}, kRed));
    eng::TextStyle style;
    style.size = 48;
    style.color = kBlack;
    renderer.Submit(Label("萌宠装箱", {0, 500, 768, 100}, style));
    renderer.EndFrame();
    const auto file = ShotPath("window");
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    const Shot shot(file);
    EXPECT_EQ(shot.width(), 768);
    EXPECT_EQ(shot.At(150, 120), (Rgb{255, 0, 0}));
    // Lies left of and outside the quad, which begins at 100, so it shows the colour the frame was
    // cleared to.
    EXPECT_EQ(shot.At(50, 50), (Rgb{255, 255, 255}));
    EXPECT_GT(shot.Dark({0, 500, 768, 100}).inside, 300);
}

TEST_F(OffscreenWindow, TextInputStartsWithTheFieldsPlace) {
    eng::SdlWindowOptions options = Options();
    // An explicit size takes the place of the model's shape; a height of 100 keeps the sum below
    // easy to follow.
    options.width = 200;
    options.height = 100;
    eng::SdlWindow window(log, options);
    eng::SdlTextInput text(window);
    EXPECT_FALSE(text.active());
    text.Start({10, 20, 50, 30});
    EXPECT_TRUE(text.active());
    // The field is measured from the bottom of the window and the input rectangle from the top.
    // The field's upper edge is at 20 + 30 = 50, so its distance from the top is 100 - 50 = 50; x,
    // width and height stay as they are.
    EXPECT_EQ(text.imeRect(), (eng::PixelRect{10, 50, 50, 30}));
    text.Stop();
    EXPECT_FALSE(text.active());
}

TEST(SdlDevice, ReportsWhatItWasGiven) {
    const auto folder = std::filesystem::temp_directory_path() / "sf-backend-device";
    eng::SdlDevice device("iPad8,1", folder, 768, 1024);
    EXPECT_EQ(device.modelName(), "iPad8,1");
    EXPECT_EQ(device.persistentDataPath(), folder);
    EXPECT_EQ(device.screenWidth(), 768);
    // No window is attached to this device, so its size changes only when it is told.
    device.SetScreenSize(1536, 2048);
    EXPECT_EQ(device.screenWidth(), 1536);
    EXPECT_EQ(device.screenHeight(), 2048);
}

TEST(SdlDevice, OpensOnlyWebAddresses) {
    eng::SdlDevice device("Pixel 7", std::filesystem::temp_directory_path(), 540, 960);
    // A local file, a script, an empty string, another scheme and something shaped like a
    // command-line option are all refused. No web address is tried, as that could start a browser
    // during the tests.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://x", "-x"}) {
        EXPECT_FALSE(device.OpenUrl(url)) << url;
    }
}

}  // namespace
