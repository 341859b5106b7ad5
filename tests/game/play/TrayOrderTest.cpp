#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameTestWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/play/AnimaleSort.h"

namespace {

struct TrayCase {
    std::vector<float> animalWidths;
    std::vector<float> expectedX;
    float expectedOffsetMaxX;  // the container keeps 0 with fewer than four pieces
};

eng::Ref<eng::GameObject> UiObject(eng::World& world, const std::string& name,
                                   const eng::Ref<eng::GameObject>& parent, eng::Vec2 size) {
    auto object = world.CreateObject(name, parent);
    auto rect = std::make_shared<eng::RectTransform>();
    object->ReplaceTransform(rect);
    rect->SetSizeDelta(size);
    return object;
}

class TrayOrder : public ::testing::TestWithParam<TrayCase> {};

TEST_P(TrayOrder, PiecesGetTheirSlotsAndAWideRowScrolls) {
    GameTestWorld t;
    // A container stretched over a viewport one row wide.
    auto viewport = UiObject(t.world, "Viewport", {}, {1080, 400});
    auto container = UiObject(t.world, "Temp", viewport, {0, 0});
    auto rect = container->GetComponent<eng::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    std::vector<eng::Ref<eng::GameObject>> pieces;
    for (std::size_t i = 0; i < GetParam().animalWidths.size(); ++i) {
        auto piece = UiObject(t.world, "Piece" + std::to_string(i), container, {96, 48});
        UiObject(t.world, "Image", piece, {48, 48});
        UiObject(t.world, "Animale", piece, {GetParam().animalWidths[i], 120});
        pieces.push_back(piece);
    }
    container->AddComponent<game::AnimaleSort>();
    t.Frames(1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto p = pieces[i]->GetComponent<eng::RectTransform>()->anchoredPosition();
        EXPECT_FLOAT_EQ(p.x, GetParam().expectedX[i]) << "piece " << i;
        EXPECT_FLOAT_EQ(p.y, 0);
    }
    EXPECT_FLOAT_EQ(rect->offsetMax().x, GetParam().expectedOffsetMaxX);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TrayOrder,
    ::testing::Values(TrayCase{{}, {}, 0}, TrayCase{{300}, {0}, 0},
                      TrayCase{{300, 150}, {-360, 0}, 0},
                      TrayCase{{300, 150, 500}, {-360, 0, 360}, 0},
                      // the worked example: T = 200 + 4 x 500 = 2200
                      TrayCase{{300, 300, 300, 300}, {-1000, -500, 0, 500}, 1320},
                      // each piece moves on by 200 plus its own animal's width
                      TrayCase{{100, 200, 300, 400, 500}, {-1250, -850, -350, 250, 950}, 1820}));

}  // namespace
