#include <SDL.h>
#include <gtest/gtest.h>

#include "GalleryScreen.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlWindow.h"

// Runs on a real display (CTest starts it under Xvfb): the gallery in a window and headless at
// the same pixel size must look the same.
namespace {

TEST(GalleryWindow, LooksLikeTheHeadlessDrawing) {
    eng::Log windowLog;
    windowLog.SetEcho(false);
    const auto windowFile = ShotFolder() / "gallery-window.png";
    int width = 0;
    int height = 0;
    {
        eng::SdlWindowOptions options;
        options.model = "Pixel 7";
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        eng::SdlWindow window(windowLog, options);
        const std::string driver = SDL_GetCurrentVideoDriver();
        ASSERT_NE(driver, "offscreen");
        eng::SdlDevice device("Pixel 7", std::filesystem::temp_directory_path(), window);
        width = device.screenWidth();
        height = device.screenHeight();
        GalleryScreen gallery(device, window.renderer());
        gallery.world.AddSystem(
            std::make_shared<eng::SdlEventPump>(gallery.input, device, &window));
        gallery.Frames(3);
        EXPECT_TRUE(gallery.Errors().empty()) << gallery.Errors().front();
        ASSERT_TRUE(window.renderer().SaveScreenshot(windowFile));
    }

    // The window is closed (and SDL's display driver with it) before the offscreen one starts.
    eng::Log headlessLog;
    headlessLog.SetEcho(false);
    const auto headlessFile = ShotFolder() / "gallery-window-headless.png";
    {
        eng::HeadlessRenderer renderer(headlessLog);
        eng::FixedDevice device("Pixel 7", width, height, std::filesystem::temp_directory_path());
        GalleryScreen gallery(device, renderer);
        gallery.Frames(3);
        ASSERT_TRUE(renderer.SaveScreenshot(headlessFile));
    }

    const Screenshot inWindow(windowFile);
    const Screenshot headless(headlessFile);
    ASSERT_EQ(inWindow.width(), headless.width());
    ASSERT_EQ(inWindow.height(), headless.height());
    // The window may draw through another (accelerated) renderer: edges and text may round
    // differently, nothing more.
    const ShotDifference d = Compare(inWindow, headless, 48);
    EXPECT_LT(d.meanChannelDifference, 2.0);
    EXPECT_LT(d.shareOfDifferentPixels, 0.02);
    RecordProperty("meanChannelDifference", std::to_string(d.meanChannelDifference));
    RecordProperty("shareOfDifferentPixels", std::to_string(d.shareOfDifferentPixels));
    std::printf("window vs headless: mean channel difference %.3f, %.3f %% of pixels off\n",
                d.meanChannelDifference, d.shareOfDifferentPixels * 100);
}

}  // namespace
