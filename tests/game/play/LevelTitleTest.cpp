#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayWorld.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/TextRasterizer.h"
#include "game/shell/Toast.h"

namespace {

// Lays a text out as the window's renderer does for the label: at the label's drawn pixel size,
// wrapped at its drawn width.
struct TitleMeasure {
    eng::Log log;
    eng::TextRasterizer text{eng::kDefaultFontFile, log};
    int pixelSize = 0;
    int wrapWidth = 0;
    bool bold = false;
    float lineSpacing = 1;

    explicit TitleMeasure(const eng::Text& label) {
        const float units = static_cast<float>(label.fontSize());
        pixelSize = static_cast<int>(std::lround(units * label.transform().lossyScale().x));
        const float unitsToPixels = static_cast<float>(pixelSize) / units;
        wrapWidth = static_cast<int>(label.rectTransform()->rect().width * unitsToPixels);
        bold = label.bold();
        lineSpacing = label.lineSpacing();
    }
    std::size_t Lines(const std::string& s) {
        return text.Layout(s, pixelSize, bold, wrapWidth, lineSpacing).lines.size();
    }
};

class LevelTitle : public ::testing::TestWithParam<bool> {};

// Every level's title keeps one line in the top bar, beside the back and settings buttons.
TEST_P(LevelTitle, EveryTitleFitsOnOneLine) {
    PlayWorld w(GetParam());
    w.Open(80);
    const auto label = w.t.world.Find("Level");
    ASSERT_TRUE(label);
    const auto text = label->GetComponent<eng::Text>();
    ASSERT_EQ(text->text(), "晚安，小伙伴们");
    TitleMeasure measure(*text);
    ASSERT_TRUE(measure.text.available()) << eng::kDefaultFontFile;
    // The measure tells a title that would not fit.
    ASSERT_GT(measure.Lines("晚安，小伙伴们晚安，小伙伴们"), 1U);

    const auto& records = w.stage->gameStageData.list;
    ASSERT_EQ(records.size(), 80U);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(measure.Lines(records[i].name), 1U)
            << "level " << i + 1 << " \"" << records[i].name << "\"";
    }
    // Nothing else in the top bar lies under the title's box.
    const auto box = label->GetComponent<eng::RectTransform>()->WorldRect();
    for (const char* other : {"BackHome", "SettingButton"}) {
        const auto r = w.t.world.Find(other)->GetComponent<eng::RectTransform>()->WorldRect();
        EXPECT_TRUE(r.x + r.width <= box.x || box.x + box.width <= r.x) << other;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, LevelTitle, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Tablet" : "Phone"; });

class ToastText : public ::testing::TestWithParam<bool> {};

// A toast is read at a glance: each of the game's toasts keeps to one line once it has popped in.
TEST_P(ToastText, EveryToastFitsOnOneLine) {
    PlayWorld w(GetParam());
    w.Open(2);
    for (const char* toast : {"先通关上一关哦", "已经是第一章啦", "已经是最后一章啦",
                              "视频加载中，请稍后", "离开后本关体力不退还，再点一次返回"}) {
        game::Toast::Show(w.t.world, toast);
        w.t.Frames(20);  // past the pop, before it hides
        const auto shown = w.t.world.Find("Tips(Clone)");
        ASSERT_TRUE(shown) << toast;
        const auto text = shown->FindChild("Text")->GetComponent<eng::Text>();
        ASSERT_EQ(text->text(), toast);
        TitleMeasure measure(*text);
        ASSERT_TRUE(measure.text.available()) << eng::kDefaultFontFile;
        EXPECT_EQ(measure.Lines(toast), 1U) << toast;
        w.t.Frames(90);  // gone before the next one
        ASSERT_FALSE(w.t.world.Find("Tips(Clone)")) << toast;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ToastText, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Tablet" : "Phone"; });

}  // namespace
