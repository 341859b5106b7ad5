/*
 * Checks that the music and sound switches of the settings screen act at once, show their state
 * and survive a restart. Each test opens "SettingUI" in a menu world, finds a switch by its row
 * and compares the label, the recorded audio and the stored value. A restart is played by
 * destroying the world and its store and building both again on the same database file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Image.h"
#include "game/progress/SoundSwitch.h"

namespace {

struct SoundSettings : ::testing::Test {
    std::filesystem::path folder;

    void SetUp() override {
        // Process id and test name keep test processes running side by side out of each other's
        // databases. Clearing the folder first drops what an aborted run with the same name may
        // have left.
        folder = std::filesystem::temp_directory_path() /
                 ("snugglefill-sound-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static eng::Ref<game::SoundSwitch> Switch(MenuWorld& m, const std::string& row) {
        const auto object = m.FindAny(row);
        EXPECT_TRUE(object) << row;
        return object->FindChild("Switch")->GetComponent<game::SoundSwitch>();
    }
    static std::string State(MenuWorld& m, const std::string& row) {
        const auto state = Switch(m, row);
        return m.TextOf(state->gameObject().FindChild(state->kind + "State"));
    }
    // Invokes the button's click event directly, without a pointer, then steps one frame so the
    // label and the audio can follow.
    static void Flip(MenuWorld& m, const std::string& row) {
        Switch(m, row)->gameObject().GetComponent<eng::Button>()->onClick.Invoke();
        m.t.Frames(1);
    }
};

TEST_F(SoundSettings, BothSwitchesAreOnForANewPlayer) {
    for (const bool tablet : {false, true}) {
        MenuWorld m(tablet);
        m.OpenOnly("SettingUI");
        EXPECT_EQ(State(m, "MusicRow"), "开");
        EXPECT_EQ(State(m, "SoundRow"), "开");
        EXPECT_EQ(m.audio.Playing(), std::vector<std::string>{"MenuMusic"});
    }
}

TEST_F(SoundSettings, TheSwitchesActAtOnceAndAreKeptAcrossARestart) {
    for (const bool tablet : {false, true}) {
        // Each layout has its own file, so the tablet pass begins with nothing stored by the phone
        // pass.
        const auto file = folder / (tablet ? "tablet.db" : "phone.db");
        {
            // The store is declared before the world that uses it, so at the end of the block the
            // world is destroyed first.
            eng::SqliteStore saved(file);
            MenuWorld m(tablet, &saved);
            m.OpenOnly("SettingUI");
            const auto face = Switch(m, "MusicRow")->GetComponent<eng::Image>()->color();
            Flip(m, "MusicRow");
            const auto playing = m.audio.Playing();
            EXPECT_EQ(std::count(playing.begin(), playing.end(), "MenuMusic"), 0)
                << "the menu music stops at once";
            EXPECT_EQ(State(m, "MusicRow"), "关");
            EXPECT_NE(Switch(m, "MusicRow")->GetComponent<eng::Image>()->color(), face);
            Flip(m, "SoundRow");
            EXPECT_EQ(State(m, "SoundRow"), "关");
            EXPECT_EQ(saved.GetInt("MusicOn", -1), 0);
            EXPECT_EQ(saved.GetInt("SoundOn", -1), 0);
            // Any sound now, a tap's or a jingle's, stays silent.
            const auto clicks = m.audio.PlayCount("Click");
            m.switches.Play(m.t.resources.LoadClip("Audio/Click"), false, 1);
            // This click turns the music back on, and the flip at the end of the block turns it
            // off again. Both settings are therefore off when the file is reopened; dropping one
            // of the two clicks would break the checks there.
            Switch(m, "MusicRow")->gameObject().GetComponent<eng::Button>()->onClick.Invoke();
            EXPECT_EQ(m.audio.PlayCount("Click"), clicks);
            Flip(m, "MusicRow");
        }
        {
            eng::SqliteStore saved(file);
            MenuWorld m(tablet, &saved);
            EXPECT_FALSE(m.audio.Played("MenuMusic")) << "off from the first note";
            // The source counts as playing although nothing was sounded, so switching the music on
            // later is enough to hear it.
            EXPECT_TRUE(m.music->isPlaying()) << "it waits for the switch";
            m.OpenOnly("SettingUI");
            EXPECT_EQ(State(m, "MusicRow"), "关");
            EXPECT_EQ(State(m, "SoundRow"), "关");
            Flip(m, "MusicRow");
            EXPECT_EQ(m.audio.Playing(), std::vector<std::string>{"MenuMusic"});
            EXPECT_EQ(saved.GetInt("MusicOn", -1), 1);
        }
    }
}

TEST_F(SoundSettings, ADamagedStoredValueLeavesTheSoundOn) {
    MenuWorld m;
    // Text stands where the switch expects a number, and it must read like a missing value, which
    // means on.
    m.store().SetString("MusicOn", "off");
    m.OpenOnly("SettingUI");
    EXPECT_EQ(State(m, "MusicRow"), "开");
}

}  // namespace
