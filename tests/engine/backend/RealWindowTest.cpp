/*
 * Draws one fixed scene through a window's renderer and reads the saved screenshot back pixel by
 * pixel, before and after a resize. SetUp opens a new window for each test, and DrawScene takes
 * the geometry as an argument so that the same scene can follow a new size. In the resize test,
 * stepping a World runs SdlEventPump, which carries the window's change to SdlDevice.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawingFixture.h"
#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlTextInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/World.h"

// Runs on a real display (CTest starts it under Xvfb): the window, its accelerated or software
// renderer, presenting, resizing and text input on the system's video driver.
namespace {

using namespace drawing;

struct RealWindow : ::testing::Test {
    eng::Log log;
    std::unique_ptr<eng::SdlWindow> window;

    void SetUp() override {
        log.SetEcho(false);
        eng::SdlWindowOptions options;
        // No size is given, so the model decides it; this one gets the phone shape of 540 x 960.
        options.model = "iPhone12,1";
        window = std::make_unique<eng::SdlWindow>(log, options);
    }
    void DrawScene(const eng::ScreenGeometry& g) {
        auto& renderer = window->renderer();
        renderer.BeginFrame(g.pixelWidth, g.pixelHeight, {0.95f, 0.92f, 0.85f, 1});
        renderer.Submit(Quad({40, 40, 200, 120}, kRed));
        renderer.Submit(RotatedQuad({300, 60, 160, 60}, 30, {0.2f, 0.6f, 1, 0.8f}));
        eng::TextStyle title;
        title.size = 56;
        title.color = {0.3f, 0.2f, 0.1f, 1};
        title.bold = true;
        renderer.Submit(Label("萌宠装箱", {0, 700, static_cast<float>(g.pixelWidth), 120}, title));
        eng::TextStyle body;
        body.size = 28;
        body.color = kBlack;
        renderer.Submit(Label("把所有小动物都放进箱子里，就能过关。Drag every animal into the box!",
                              {60, 400, static_cast<float>(g.pixelWidth) - 120, 200}, body));
        auto masked = Quad({0, 250, static_cast<float>(g.pixelWidth), 100}, kGreen);
        // The first clip keeps x 100 to 440 of the strip; the second, flagged true, cuts a hole at
        // x 220 to 320 and y 270 to 330. The pixel checks on the row at 300 rely on these numbers:
        // 110 is green, 270 lies in the hole and 50 lies outside.
        masked.clips = {{{100, 250, 340, 100}, false}, {{220, 270, 100, 60}, true}};
        renderer.Submit(masked);
        renderer.EndFrame();
    }
};

TEST_F(RealWindow, DrawsPresentsAndSavesTheFrame) {
    // SDL returns null here until video is started, which the window built in SetUp has done; a
    // string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver();
    EXPECT_NE(driver, "offscreen");
    EXPECT_NE(driver, "dummy");
    const eng::ScreenGeometry g = window->geometry();
    EXPECT_EQ(g.windowWidth, 540);
    EXPECT_EQ(g.windowHeight, 960);
    ASSERT_GT(g.pixelWidth, 0);

    DrawScene(g);
    DrawScene(g);  // a second frame after a present
    const auto file = ShotPath("real-window");
    ASSERT_TRUE(window->renderer().SaveScreenshot(file));
    const Shot shot(file);
    EXPECT_EQ(shot.width(), g.pixelWidth);
    EXPECT_EQ(shot.height(), g.pixelHeight);
    // The centre of the red quad: 40 + 200 / 2 and 40 + 120 / 2.
    EXPECT_EQ(shot.At(140, 100), (Rgb{255, 0, 0}));
    EXPECT_EQ(shot.At(110, 300), (Rgb{0, 255, 0}));
    EXPECT_NE(shot.At(270, 300), (Rgb{0, 255, 0}));  // the hole
    EXPECT_NE(shot.At(50, 300), (Rgb{0, 255, 0}));   // outside the mask
    // The title is brown, roughly 77, 51, 26 out of 255, so it gets a limit of its own, while the
    // black body text uses the default.
    EXPECT_GT(shot.Dark({0, 700, static_cast<float>(g.pixelWidth), 120}, 100).inside, 500);
    EXPECT_GT(shot.Dark({60, 400, static_cast<float>(g.pixelWidth) - 120, 200}).inside, 500);
}

TEST_F(RealWindow, ResizingReachesTheDeviceAndTheNextFrame) {
    eng::Input input;
    // Starts with the window's present size, so a width of 600 can only come from the resize
    // event.
    eng::SdlDevice device("iPhone12,1", std::filesystem::temp_directory_path(),
                          window->geometry().pixelWidth, window->geometry().pixelHeight);
    eng::World world;
    world.AddSystem(std::make_shared<eng::SdlEventPump>(input, device, window.get()));
    SDL_SetWindowSize(window->native(), 600, 800);
    // The window system answers a resize later, not within the call, so the world is stepped until
    // the event arrives. The 200 turns, with 5 ms of delay each, bound the wait.
    for (int i = 0; i < 200 && device.screenWidth() != 600; ++i) {
        world.Step(1.0 / 60);
        SDL_Delay(5);
    }
    // Compared with the window's pixel size and not with 600, since pixels and window units may
    // differ.
    EXPECT_EQ(device.screenWidth(), window->geometry().pixelWidth);
    EXPECT_EQ(device.screenHeight(), window->geometry().pixelHeight);
    EXPECT_EQ(window->geometry().windowWidth, 600);

    DrawScene(window->geometry());
    const auto file = ShotPath("resized");
    ASSERT_TRUE(window->renderer().SaveScreenshot(file));
    EXPECT_EQ(Shot(file).width(), device.screenWidth());
    // The pump must not take the events of a resize for a request to quit.
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(RealWindow, TextInputRunsOnlyWhileAFieldHasFocus) {
    eng::SdlTextInput text(*window);
    EXPECT_FALSE(text.active());
    text.Start({40, 500, 460, 60});
    EXPECT_TRUE(text.active());
    text.Stop();
    EXPECT_FALSE(text.active());
}

}  // namespace
