/*
 * Checks that the single-key shortcuts act on saved values only while no text field has the focus.
 * Each test sends key presses with their letters, one frame apiece, then reads the settings store,
 * the field's text and the ad-play file on disk. R takes one energy, A adds one, Q writes the file
 * and F10 empties the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "MenuWorld.h"
#include "TempFolder.h"
#include "engine/ui/InputField.h"
#include "game/ads/ADSManager.h"

namespace {

// The start screen with energy and the ad-play record alive, and a text field to type into.
struct DevKeys : ::testing::Test {
    // Declared before the device, which takes its path, and before the world, so the folder
    // outlives both.
    TempFolder data;
    eng::FixedDevice device{"iPhone12,1", 1080, 1920, data.Path()};
    MenuWorld m;
    eng::Ref<eng::InputField> field;

    void SetUp() override {
        m.t.world.Provide<eng::Device>(device);
        m.t.world.CreateObject("ADSManager")->AddComponent<game::ADSManager>();
        field = m.t.world.CreateObject("NameInput")->AddComponent<eng::InputField>();
        m.t.Frames(1);
        ASSERT_TRUE(m.ui().IsOpen("StartUI"));
        m.store().SetInt("Energy", 12);
        m.store().SetString("Win3", "3");
    }
    // A key as a keyboard gives it: the key press and, in a field, its letter.
    void Type(const std::string& key, const std::string& letter) {
        m.t.input.QueueKey(key);
        m.t.input.QueueText(letter);
        m.t.Frames(1);
    }
    bool RecordWritten() const {
        return std::filesystem::exists(data.Path() / "CurDayADSPlay.json");
    }
};

TEST_F(DevKeys, TypingIntoAFocusedFieldChangesNoSavedValue) {
    field->ActivateInputField();
    const auto before = m.store().All();
    for (const auto& [key, letter] : {std::pair{"A", "a"}, {"R", "r"}, {"Q", "q"}, {"F10", ""}}) {
        Type(key, letter);
    }
    EXPECT_EQ(field->text(), "arq");
    EXPECT_EQ(m.store().All(), before);
    EXPECT_FALSE(RecordWritten());
}

TEST_F(DevKeys, OnceTheFieldLetsGoTheKeysActAgain) {
    field->ActivateInputField();
    Type("R", "r");
    field->DeactivateInputField();
    Type("R", "r");
    // Energy starts at 12. The R typed into the field costs nothing, the one after it takes 12 to
    // 11, and two presses of A bring 13.
    EXPECT_EQ(m.store().GetInt("Energy"), 11);
    Type("A", "a");
    Type("A", "a");
    EXPECT_EQ(m.store().GetInt("Energy"), 13);
    Type("Q", "q");
    EXPECT_TRUE(RecordWritten());
    EXPECT_EQ(field->text(), "r");
    Type("F10", "");
    EXPECT_TRUE(m.store().All().empty());
}

}  // namespace
