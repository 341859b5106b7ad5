#include <gtest/gtest.h>

#include "GalleryScreen.h"
#include "engine/backend/headless/HeadlessRenderer.h"

namespace {

// A screen built from the shared interface pictures, as the game's screens use them: 9-sliced
// panel, buttons, pill and bubble at sizes other than their own, icons tinted, the logo with its
// title text. Drawn headless at half the phone's reference size.
constexpr const char* kSkinScreen = R"({
  "name": "Skin", "rect": {"sizeDelta": [1080, 1920]},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "Page", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "components": [{"type": "Image", "sprite": "Texture/UI/Overlay",
                     "color": [1.0, 0.965, 0.91, 1]}]},
    {"name": "Logo", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                              "anchoredPosition": [0, -48], "sizeDelta": [720, 360]},
     "components": [{"type": "Image", "sprite": "Texture/UI/Logo"}],
     "children": [{"name": "Title", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                   "components": [{"type": "Text", "text": "萌宠装箱", "fontSize": 96,
                                   "bold": true, "alignment": "MiddleCenter",
                                   "color": [0.914, 0.416, 0.282, 1]}]}]},
    {"name": "Panel", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                               "anchoredPosition": [0, -40], "sizeDelta": [900, 760]},
     "components": [{"type": "Image", "sprite": "Texture/UI/Panel", "imageType": "Sliced",
                     "border": [64, 64, 64, 64]}],
     "children": [
       {"name": "Heading", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "anchoredPosition": [0, -48], "sizeDelta": [0, 80]},
        "components": [{"type": "Text", "text": "能量不足", "fontSize": 56, "bold": true,
                        "alignment": "MiddleCenter", "color": [0.353, 0.243, 0.169, 1]}]},
       {"name": "Pill", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                 "anchoredPosition": [0, -200], "sizeDelta": [280, 80]},
        "components": [{"type": "Image", "sprite": "Texture/UI/Pill", "imageType": "Sliced",
                        "border": [40, 44, 40, 40], "color": [1.0, 0.831, 0.361, 1]}],
        "children": [
          {"name": "Icon", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                    "anchoredPosition": [52, 2], "sizeDelta": [64, 64]},
           "components": [{"type": "Image", "sprite": "Texture/UI/IconEnergy",
                           "color": [0.353, 0.243, 0.169, 1]}]},
          {"name": "Count", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                     "offsetMin": [80, 0], "offsetMax": [-24, 0]},
           "components": [{"type": "Text", "text": "12/30", "fontSize": 36, "bold": true,
                           "alignment": "MiddleCenter", "color": [0.353, 0.243, 0.169, 1]}]}]},
       {"name": "Primary", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                    "anchoredPosition": [0, 330], "sizeDelta": [520, 120]},
        "components": [{"type": "Image", "sprite": "Texture/UI/ButtonPrimary",
                        "imageType": "Sliced", "border": [48, 56, 48, 48]}],
        "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "offsetMin": [0, 8], "offsetMax": [0, 0]},
                      "components": [{"type": "Text", "text": "看视频 +15", "fontSize": 44,
                                      "bold": true, "alignment": "MiddleCenter",
                                      "color": [1, 1, 1, 1]}]}]},
       {"name": "Secondary", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                      "anchoredPosition": [-140, 170], "sizeDelta": [360, 96]},
        "components": [{"type": "Image", "sprite": "Texture/UI/ButtonSecondary",
                        "imageType": "Sliced", "border": [48, 56, 48, 48]}]},
       {"name": "Grey", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                 "anchoredPosition": [250, 170], "sizeDelta": [240, 96]},
        "components": [{"type": "Image", "sprite": "Texture/UI/ButtonGrey",
                        "imageType": "Sliced", "border": [48, 56, 48, 48]}]}]},
    {"name": "Bubble", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                "anchoredPosition": [60, 260], "sizeDelta": [640, 200]},
     "components": [{"type": "Image", "sprite": "Texture/UI/Bubble", "imageType": "Sliced",
                     "border": [80, 88, 56, 56]}],
     "children": [{"name": "Tip", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                           "offsetMin": [40, 50], "offsetMax": [-40, -20]},
                   "components": [{"type": "Text", "text": "按住动物拖动至格子", "fontSize": 40,
                                   "alignment": "MiddleCenter",
                                   "color": [0.353, 0.243, 0.169, 1]}]}]},
    {"name": "Hand", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                              "anchoredPosition": [-330, 180], "sizeDelta": [160, 160]},
     "components": [{"type": "Image", "sprite": "Texture/UI/Hand"}]}
  ]})";

// Screen pixels (y up) of the half-size frame for canvas units measured from the lower left.
int Px(float units) {
    return static_cast<int>(units / 2);
}

TEST(SkinScreen, SlicedPicturesKeepTheirCornersAtAnySize) {
    eng::Log rendererLog;
    rendererLog.SetEcho(false);
    eng::HeadlessRenderer renderer(rendererLog);
    eng::FixedDevice device("Pixel 7", 540, 960, std::filesystem::temp_directory_path());
    GalleryScreen screen(device, renderer, SNUGGLEFILL_RESOURCES, "");
    const eng::Template skin{"Test/Skin", "Skin", eng::ParseJson(kSkinScreen, "Skin")};
    eng::Instantiate(screen.world, skin);
    screen.Frames(2);
    EXPECT_TRUE(screen.Errors().empty()) << screen.Errors().front();

    const auto file = ShotFolder() / "skin-screen.png";
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    const Screenshot shot(file);
    auto rgb = [&](float xUnits, float yUnits) {
        const int x = Px(xUnits);
        const int y = shot.height() - 1 - Px(yUnits);
        return std::array<int, 3>{shot.At(x, y, 0), shot.At(x, y, 1), shot.At(x, y, 2)};
    };
    const std::array<int, 3> page{255, 246, 232};
    // The panel spans x 90..990, y 540..1300 in canvas units; its card is white in the middle
    // and along the stretched edges, and its rounded corners leave the page colour.
    EXPECT_EQ(rgb(540, 1000), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(rgb(300, 1270), (std::array<int, 3>{255, 255, 255}));
    // The card's margins keep their 14 (sides) and 10 (top) sprite pixels: stretched whole,
    // they would grow five-fold and these points would fall outside the card.
    EXPECT_EQ(rgb(540, 1284), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(rgb(112, 1000), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(rgb(968, 1000), (std::array<int, 3>{255, 255, 255}));
    const auto corner = rgb(96, 1294);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(corner[c], page[c], 12) << "channel " << c;
    }
    // Between the card's lower edge and the rect's, its shadow darkens the page a little.
    int darkest = 3 * 255;
    for (float y = 540; y < 560; y += 2) {
        const auto below = rgb(540, y);
        darkest = std::min(darkest, below[0] + below[1] + below[2]);
    }
    EXPECT_LT(darkest, page[0] + page[1] + page[2] - 6);
    EXPECT_GT(darkest, page[0] + page[1] + page[2] - 160);  // soft, never a dark line
    // The primary button (x 280..800, y 810..930): coral face, a darker lip along its bottom.
    const auto face = rgb(380, 880);
    EXPECT_GT(face[0], 240);
    EXPECT_NEAR(face[1], 138, 24);
    const auto lip = rgb(380, 816);
    EXPECT_LT(lip[1], face[1] - 10);
}

}  // namespace
