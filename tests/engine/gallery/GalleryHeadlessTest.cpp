#include <gtest/gtest.h>

#include <set>

#include "GalleryScreen.h"
#include "engine/backend/headless/HeadlessRenderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The gallery drawn headless: a full, varied frame with dark text on it and no drawing errors.
TEST(GalleryHeadless, DrawsEveryWidgetIntoTheScreenshot) {
    eng::Log rendererLog;
    rendererLog.SetEcho(false);
    eng::HeadlessRenderer renderer(rendererLog);
    eng::FixedDevice device("Pixel 7", kWidth, kHeight, std::filesystem::temp_directory_path());
    GalleryScreen gallery(device, renderer);
    gallery.Frames(3);
    EXPECT_TRUE(gallery.Errors().empty()) << gallery.Errors().front();
    for (const auto& line : rendererLog.Lines()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }

    const auto file = ShotFolder() / "gallery-headless.png";
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    const Screenshot shot(file);
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);

    // Many colours (pictures, widgets, anti-aliased text); the orange title at the top and the
    // tip's dark text below it.
    std::set<int> colours;
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            colours.insert((shot.At(x, y, 0) >> 3) << 10 | (shot.At(x, y, 1) >> 3) << 5 |
                           (shot.At(x, y, 2) >> 3));
        }
    }
    int orangeTitle = 0;
    int darkTip = 0;
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 30; y < 100; ++y) {
            orangeTitle += shot.At(x, y, 0) - shot.At(x, y, 2) > 120;
        }
        for (int y = 125; y < 165; ++y) {
            darkTip += shot.At(x, y, 0) + shot.At(x, y, 1) + shot.At(x, y, 2) < 3 * 110;
        }
    }
    EXPECT_GT(orangeTitle, 1500);
    EXPECT_GT(darkTip, 300);
    EXPECT_GT(colours.size(), 60u);
}

// Two headless runs give the same picture: the comparison of the window test has a steady base.
TEST(GalleryHeadless, TheSameFramesGiveTheSamePicture) {
    std::vector<std::filesystem::path> files;
    for (const char* name : {"gallery-headless-a.png", "gallery-headless-b.png"}) {
        eng::Log rendererLog;
        rendererLog.SetEcho(false);
        eng::HeadlessRenderer renderer(rendererLog);
        eng::FixedDevice device("Pixel 7", kWidth, kHeight, std::filesystem::temp_directory_path());
        GalleryScreen gallery(device, renderer);
        gallery.Frames(3);
        files.push_back(ShotFolder() / name);
        ASSERT_TRUE(renderer.SaveScreenshot(files.back()));
    }
    const ShotDifference d = Compare(Screenshot(files[0]), Screenshot(files[1]), 0);
    EXPECT_EQ(d.shareOfDifferentPixels, 0.0);
}

}  // namespace
