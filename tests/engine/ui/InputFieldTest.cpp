/*
 * Drives a text field the way a user does, by tap, typed text, IME composition and keys, and
 * checks what it stores, shows, announces and draws. The fixture builds the field from a JSON
 * template and collects each announced change. Typing and key helpers queue their input and then
 * run one frame, so a test can check the result on its next line. A tap has to come first, since
 * an unfocused field ignores text.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

// A name field: a background image, a label showing the text and a placeholder.
struct Typing : ::testing::Test {
    UiTestWorld t;
    eng::Ref<eng::GameObject> canvas = t.MakeCanvas();
    eng::Ref<eng::InputField> field;
    eng::Ref<eng::Text> label;
    eng::Ref<eng::Text> placeholder;
    std::vector<std::string> changes;

    Typing() {
        // The field lies at (100, 1000) with a size of 600 × 100. Its two labels stretch over it
        // and are 20 narrower, which puts their left edge at 110. The limit of five characters
        // shapes the texts used in the tests.
        auto object = t.InstantiateJson("NameInput", R"({
            "name": "NameInput",
            "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                     "anchoredPosition": [100, 1000], "sizeDelta": [600, 100]},
            "components": [
                {"type": "Image"},
                {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder",
                 "characterLimit": 5}],
            "children": [
                {"name": "Placeholder",
                 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
                 "components": [{"type": "Text", "text": "请输入姓名", "fontSize": 40}]},
                {"name": "Text",
                 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
                 "components": [{"type": "Text", "fontSize": 40, "alignment": "MiddleLeft"}]}]
        })",
                                        canvas);
        field = object->GetComponent<eng::InputField>();
        label = object->FindChild("Text")->GetComponent<eng::Text>();
        placeholder = object->FindChild("Placeholder")->GetComponent<eng::Text>();
        // Records the text after each change, so a test can also show that something did not count
        // as a change.
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    }
    void Type(const std::string& text) {
        t.input.AddText(text);
        t.Frame();
    }
    void Key(const std::string& key) {
        t.input.PressKey(key);
        t.Frame();
    }
};

TEST_F(Typing, ATapFocusesTheFieldAndStartsTextEntryOverIt) {
    EXPECT_FALSE(field->isFocused());
    Type("x");  // nothing is focused yet
    EXPECT_EQ(field->text(), "");

    t.Tap({300, 1050});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(t.textInput.active());
    // The text entry area is the field's own rectangle, not that of the narrower label.
    EXPECT_EQ(t.textInput.rect(), (eng::Rect{100, 1000, 600, 100}));
}

TEST_F(Typing, ChineseTextAndTheImeCompositionShowInTheLabel) {
    t.Tap({300, 1050});
    Type("张");
    EXPECT_EQ(field->text(), "张");
    EXPECT_EQ(label->text(), "张");
    EXPECT_FALSE(placeholder->enabled());

    t.input.SetComposition("san");
    t.Frame();
    EXPECT_EQ(field->text(), "张");  // the composition is not part of the text yet
    EXPECT_EQ(label->text(), "张san");
    Key("Backspace");  // the IME edits its own composition
    EXPECT_EQ(field->text(), "张");

    // The composition is cleared before the finished character arrives, as an IME does when it
    // commits. Otherwise the label would go on showing "san".
    t.input.SetComposition("");
    Type("三");
    EXPECT_EQ(field->text(), "张三");
    EXPECT_EQ(label->text(), "张三");
    // Neither the composition nor the Backspace during it was announced: there is one entry for
    // each committed character.
    EXPECT_EQ(changes, (std::vector<std::string>{"张", "张三"}));
}

TEST_F(Typing, BackspaceRemovesAWholeCharacterAndTheLimitCountsCharacters) {
    t.Tap({300, 1050});
    Type("欧阳");
    Key("Backspace");
    EXPECT_EQ(field->text(), "欧");
    // One character is left, two more follow and the line break takes no place, so two of the last
    // four still fit: 1 + 2 + 2 = 5. Counting UTF-8 bytes instead would stop far sooner, at three
    // bytes a character.
    Type("娜娜\n好的名字");  // the line break is dropped, the limit of five cuts the rest
    EXPECT_EQ(field->text(), "欧娜娜好的");
    Key("Backspace");
    Key("Backspace");
    Key("Backspace");
    Key("Backspace");
    Key("Backspace");
    // The sixth Backspace for five characters meets an empty field and must do nothing.
    Key("Backspace");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(Typing, ReturnEndsTheEditing) {
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    t.Tap({300, 1050});
    Type("110101200001011234");
    EXPECT_EQ(field->text(), "11010");  // this field is limited to five
    Key("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(t.textInput.active());
    // The listener receives the text as the limit left it, not as it was typed.
    EXPECT_EQ(ended, "11010");
    Type("9");
    EXPECT_EQ(field->text(), "11010");
}

TEST_F(Typing, TheFocusedFieldDrawsABlinkingCaretAfterTheText) {
    // Counts the triangle commands only. The placeholder and the label are drawn as text commands
    // and stay out of the count.
    const auto countQuads = [&] {
        int n = 0;
        for (const auto& c : t.ui->CollectDrawCommands()) {
            n += c.kind == eng::DrawCommand::Kind::Triangles ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(countQuads(), 1);  // the background
    t.Tap({300, 1050});
    Type("李");
    ASSERT_TRUE(field->caretVisible());
    const auto commands = t.ui->CollectDrawCommands();
    // Background, label and caret, in drawing order. The placeholder is gone because the field has
    // text. The check stops the test here on a mismatch, as the lines below index into the list.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].kind, eng::DrawCommand::Kind::Text);
    const auto& caret = commands[2];
    EXPECT_EQ(caret.kind, eng::DrawCommand::Kind::Triangles);
    // Right of one 40-unit character from the label's left edge at 110.
    EXPECT_NEAR(caret.vertices[0].position.x, 150, 1e-3);

    // Over a second it is hidden for a while.
    bool hidden = false;
    // Stops at the first frame in which the caret is hidden, and gives up after 60.
    for (int i = 0; i < 60 && !hidden; ++i) {
        t.Frame();
        hidden = !field->caretVisible();
    }
    EXPECT_TRUE(hidden);
}

}  // namespace
