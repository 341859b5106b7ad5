#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

// The widget gallery that the renderers are checked against, drawn headless.
struct Gallery : ::testing::Test {
    UiTestWorld t;
    eng::Ref<eng::GameObject> gallery;

    Gallery() {
        eng::RegisterAnimComponents(t.world.registry());
        gallery = eng::Instantiate(t.world, "Prefabs/UI/Gallery");
        t.Frames(3);
    }
};

TEST_F(Gallery, EveryWidgetDrawsWithoutErrors) {
    for (const auto& line : t.log.Lines()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
    const auto commands = t.ui->CollectDrawCommands();
    std::size_t texts = 0, textured = 0, clippedInside = 0, clippedOutside = 0;
    std::vector<std::string> strings;
    for (const auto& c : commands) {
        if (c.kind == eng::DrawCommand::Kind::Text) {
            ++texts;
            strings.push_back(c.text);
        } else {
            EXPECT_FALSE(c.vertices.empty());
            EXPECT_EQ(c.indices.size() % 3, 0u);
            textured += c.sprite ? 1 : 0;
        }
        for (const auto& clip : c.clips) {
            (clip.outside ? clippedOutside : clippedInside) += 1;
        }
    }
    // Background, title, tip, two buttons, slider, bar, two fields, panel, mesh, a tray of
    // twelve labelled cells, a seven-part animal, a badge and a spotlight: about seventy.
    EXPECT_GE(commands.size(), 55u);
    EXPECT_LE(commands.size(), 90u);
    EXPECT_GE(texts, 20u);
    EXPECT_GE(textured, 30u);
    EXPECT_GE(clippedInside, 24u);  // the tray's cells and their labels
    EXPECT_EQ(clippedOutside, 1u);  // the spotlight's dim layer
    for (const char* expected : {"萌宠装箱", "按住动物拖动至格子", "请输入您的真实姓名"}) {
        EXPECT_NE(std::find(strings.begin(), strings.end(), expected), strings.end()) << expected;
    }
    // The badge has its own sorting order and is drawn last.
    ASSERT_TRUE(commands.back().sprite || commands.back().kind == eng::DrawCommand::Kind::Text);
    EXPECT_EQ(commands.back().text, "1");
}

TEST_F(Gallery, TheFieldsTakeChineseText) {
    auto name = gallery->FindChild("NameInput");
    const eng::Rect r = UiTestWorld::Rect(name).WorldRect();
    t.Tap(r.Center());
    t.input.AddText("王小明");
    t.Frame();
    EXPECT_EQ(name->GetComponent<eng::InputField>()->text(), "王小明");
    EXPECT_EQ(name->FindChild("Text")->GetComponent<eng::Text>()->text(), "王小明");
}

}  // namespace
