#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GameTestWorld.h"
#include "PlayWorld.h"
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
                      // the third drawing would reach past the row's right end: the row
                      // widens by what it lacks and keeps the steps
                      TrayCase{{300, 150, 500}, {-401.5f, -41.5f, 331.5f}, 83},
                      // the worked example: T = 200 + 4 x 500 = 2200
                      TrayCase{{300, 300, 300, 300}, {-1000, -500, 0, 500}, 1320},
                      // each piece moves on by 200 plus its own animal's width
                      TrayCase{{100, 200, 300, 400, 500}, {-1250, -850, -350, 250, 950}, 1820},
                      // drawings wider than the slots: each moves on until 48 units stay free
                      // between it and the one before, and the row widens to hold them
                      // and the view's edge falls between the second and the third: the
                      // second moves out until a part of it is hidden
                      TrayCase{{500, 500, 500}, {-644, 96, 644}, 708},
                      // the fourth would start just at the view's edge: it moves in until a
                      // part of it shows
                      TrayCase{{100, 100, 100, 160}, {-630, -330, -30, 266}, 580},
                      // a wide piece pushes the next one along; the rest keep their steps
                      TrayCase{{300, 900, 300, 300}, {-1300, -200, 448, 800}, 1920}));

// Every tray the game ships, on both layouts: at rest each piece's drawing lies whole inside the
// tray's row (its height, and its length once scrolled to), clear of every other drawing.
class ShippedTrays : public ::testing::TestWithParam<std::tuple<bool, int>> {};

eng::Rect DrawingOf(const eng::Ref<eng::GameObject>& piece) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& child : piece->children()) {
        const auto r = child->GetComponent<eng::RectTransform>()->WorldRect();
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
        bottom = std::min(bottom, r.y);
        top = std::max(top, r.y + r.height);
    }
    return {left, bottom, right - left, top - bottom};
}

TEST_P(ShippedTrays, EveryPieceIsWholeAndApart) {
    const auto [tablet, level] = GetParam();
    PlayWorld w(tablet);
    w.Open(level);
    const auto temp = w.screen()->Temp;
    const auto row = temp->GetComponent<eng::RectTransform>()->WorldRect();
    const auto view = temp->parent()->GetComponent<eng::RectTransform>()->WorldRect();
    std::vector<eng::Rect> drawings;
    for (const auto& piece : temp->children()) {
        const auto d = DrawingOf(piece);
        EXPECT_GE(d.x, row.x) << piece->name();
        EXPECT_LE(d.x + d.width, row.x + row.width) << piece->name();
        EXPECT_GE(d.y, view.y) << piece->name();
        EXPECT_LE(d.y + d.height, view.y + view.height) << piece->name();
        for (std::size_t i = 0; i < drawings.size(); ++i) {
            const auto& o = drawings[i];
            const bool apart = d.x >= o.x + o.width || o.x >= d.x + d.width;
            EXPECT_TRUE(apart) << piece->name() << " and " << temp->child(i)->name();
        }
        drawings.push_back(d);
    }
    // The first piece is in view at once; a row that goes on beyond the view shows a part of
    // the next piece at the edge, and an arrow there.
    ASSERT_FALSE(drawings.empty());
    EXPECT_LE(drawings.front().x + drawings.front().width, view.x + view.width);
    if (drawings.size() >= game::AnimaleSort::kScrollingFrom) {
        // A row starts at the view's left end, however wide the view: no empty stretch first.
        const float units = temp->GetComponent<eng::RectTransform>()->rect().width / row.width;
        EXPECT_LE((drawings.front().x - view.x) * units, game::AnimaleSort::kGap);
    }
    const float edge = view.x + view.width;
    const bool more = drawings.back().x + drawings.back().width > edge;
    const bool cut = std::any_of(drawings.begin(), drawings.end(), [&](const eng::Rect& d) {
        return d.x < edge - 20 && d.x + d.width > edge + 20;
    });
    EXPECT_EQ(cut, more);
    w.t.Frames(1);
    const auto arrow = w.t.world.Find("TrayMoreRight");
    EXPECT_EQ(static_cast<bool>(arrow), more);
    EXPECT_FALSE(w.t.world.Find("TrayMoreLeft"));
    if (more) {
        // Taps on the arrow bring the rest in, a view at a time, up to the row's end; then the
        // arrows have changed sides.
        int taps = 0;
        for (; w.t.world.Find("TrayMoreRight") && taps < 12; ++taps) {
            w.Tap(w.centre(w.t.world.Find("TrayMoreRight")));
            w.t.Frames(30);
        }
        EXPECT_LT(taps, 12);
        EXPECT_TRUE(w.t.world.Find("TrayMoreLeft"));
        const auto last = DrawingOf(temp->children().back());
        EXPECT_LE(last.x + last.width, edge + 1);
        const auto end = temp->GetComponent<eng::RectTransform>()->WorldRect();
        EXPECT_NEAR(end.x + end.width, view.x + view.width, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedTrays,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(1, 3, 4, 8, 11, 20, 40, 60, 76, 80)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param) ? "Tablet" : "Phone") +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace
