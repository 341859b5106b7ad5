/*
 * Opens the pop-up and story screens over the whole menu world and checks what their controls do
 * to the energy, to their panels and to the set of open screens. Most tests go through OpenOnly,
 * which runs a frame after opening. The fade tests open the story screen by hand, because that
 * frame would already hand over to the main menu.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/progress/EnergyStatus.h"
#include "game/progress/EnergyUI.h"
#include "game/progress/PlotUI.h"

namespace {

TEST(EnergyScreen, AVideoAddsFifteenUncappedAndCloses) {
    MenuWorld m;
    m.OpenOnly("EnergyUI");
    m.energy().SetEnergyCount(20);
    // This call is the payout itself: it adds 15, here past the ceiling of 30, and closes the
    // screen. A click on the ADbutton object only asks for a video.
    game::EnergyUI::Instance->ADbuttonOnClick();
    m.t.Frames(1);
    EXPECT_EQ(m.energy().GetEnergyCount(), 35);
    EXPECT_TRUE(m.Logged("播放广告，+15能量值"));
    EXPECT_FALSE(m.ui().IsOpen("EnergyUI"));
}

TEST(EnergyScreen, ShowsTheEnergyAndTheTimeToTheNextPoint) {
    // When the full flag is set, the line leaves out the time it was given. Energy above 30 is
    // shown uncut.
    EXPECT_EQ(game::EnergyStatus::Line(12, false, "04:59"), "当前体力 12 · 04:59 后恢复 1 点");
    EXPECT_EQ(game::EnergyStatus::Line(30, true, "00:00"), "当前体力 30 · 已满");
    EXPECT_EQ(game::EnergyStatus::Line(45, true, "00:00"), "当前体力 45 · 已满");

    MenuWorld m;
    m.OpenOnly("EnergyUI");
    m.energy().SetEnergyCount(12);
    m.t.Frames(70);  // the countdown runs from the next second
    const auto status = m.FindAny("Status");
    ASSERT_TRUE(status);
    EXPECT_EQ(m.TextOf(status),
              game::EnergyStatus::Line(12, false, game::Energy::Instance->strTime));
    // Without this, the comparison above could pass on a countdown that never left 00:00.
    EXPECT_NE(game::Energy::Instance->strTime, "00:00");
    m.energy().SetEnergyCount(30);
    m.t.Frames(1);
    EXPECT_EQ(m.TextOf(status), "当前体力 30 · 已满");
}

TEST(EnergyScreen, ARewardAfterTheCloseStillPaysAndTheCloseIsRefused) {
    MenuWorld m;
    m.OpenOnly("EnergyUI");
    m.ui().Close("EnergyUI");
    m.t.Frames(1);
    // Instance can still be called after the close, so a late payout adds 15 to the starting 30.
    // It then tries to close a screen that is no longer open, which is refused with one logged
    // error.
    game::EnergyUI::Instance->ADbuttonOnClick();
    EXPECT_EQ(m.energy().GetEnergyCount(), 45);
    EXPECT_EQ(m.t.ErrorsContaining("there has no ui opened  with name EnergyUI"), 1u);
}

TEST(EnergyScreen, TheCloseControlsFirstHideTheExplanationThenClose) {
    // Each control needs a world of its own, because its second click closes the screen.
    for (const char* close : {"EnergyClose", "EnergyCloseTip"}) {
        MenuWorld m;
        m.OpenOnly("EnergyUI");
        m.Click("ENEnergy");
        EXPECT_TRUE(m.Active("EnergyTip"));
        m.Click(close);
        EXPECT_FALSE(m.Active("EnergyTip")) << close;
        EXPECT_TRUE(m.ui().IsOpen("EnergyUI")) << close;
        m.Click(close);
        EXPECT_FALSE(m.ui().IsOpen("EnergyUI")) << close;
    }
}

TEST(EnergyScreen, TheVideoButtonAsksForAVideoAndPaysNothingYet) {
    MenuWorld m;
    m.OpenOnly("EnergyUI");
    m.Click("ADbutton");
    // The fake bridge has counted the request, but no reward has come back, so energy keeps its
    // starting 30 and the screen stays open.
    EXPECT_EQ(m.ads.shows, 1);
    EXPECT_EQ(m.energy().GetEnergyCount(), 30);
    EXPECT_TRUE(m.ui().IsOpen("EnergyUI"));
}

TEST(StoryScreen, HandsOverToTheMainMenuInItsFirstFrame) {
    MenuWorld m;
    m.OpenOnly("PlotUI");
    EXPECT_FALSE(m.ui().IsOpen("PlotUI"));
    EXPECT_TRUE(m.ui().IsOpen("MainUI"));
}

TEST(StoryScreen, TheSharedFadeStepsByTwoAndEndsAtTheHundredAndTwentySixthCall) {
    MenuWorld m;
    m.t.Frames(1);
    m.ui().Close("StartUI");
    m.ui().Open("PlotUI");  // no frame runs: the screen is still there
    const auto plot = m.ui().Find("PlotUI").As<game::PlotUI>();
    // Each call adds 2 to a, so 125 calls reach 250 and an alpha of 250/255. The next call adds
    // nothing: it closes the story and opens the main menu, which leaves a at 250.
    for (int i = 0; i < 125; ++i) {
        plot->ColorChangeOne();
    }
    EXPECT_EQ(plot->a, 250);
    EXPECT_FLOAT_EQ(plot->Plot4->color().a, 250.0f / 255.0f);
    EXPECT_TRUE(m.ui().IsOpen("PlotUI"));
    plot->ColorChangeOne();
    EXPECT_EQ(plot->a, 250);
    EXPECT_FALSE(m.ui().IsOpen("PlotUI"));
    EXPECT_TRUE(m.ui().IsOpen("MainUI"));
}

TEST(StoryScreen, ASinglePictureStepsOnceThenEndsAFrameLater) {
    MenuWorld m;
    m.t.Frames(1);
    m.ui().Close("StartUI");
    m.ui().Open("PlotUI");
    const auto plot = m.ui().Find("PlotUI").As<game::PlotUI>();
    // StartCoroutine runs the routine up to its first wait at once, so c is already 2 although no
    // frame has passed. The routine is still waiting at that point, and b is untouched.
    const auto routine = plot->StartCoroutine(plot->ColorChangethree());
    EXPECT_EQ(plot->c, 2);
    EXPECT_EQ(plot->b, 0);
    EXPECT_FLOAT_EQ(plot->Plot3->color().a, 2.0f / 255.0f);
    EXPECT_FALSE(routine->done);
}

struct SettingsToggle {
    const char* button;
    const char* closeButton;
    const char* panel;
};

TEST(SettingsScreen, AgreementAndPolicyToggleIndependentlyAndCloseCloses) {
    MenuWorld m;
    m.OpenOnly("SettingUI");
    const SettingsToggle cases[] = {{"yonghu", "yonghucl", "yonghul"},
                                    {"xieyi", "xieyicl", "xieyil"}};
    for (const auto& c : cases) {
        m.Click(c.button);
        EXPECT_TRUE(m.Active(c.panel)) << c.button;
        m.Click(c.closeButton);
        EXPECT_FALSE(m.Active(c.panel)) << c.closeButton;
    }
    // Both panels are opened with neither closed in between, to show that one does not hide the
    // other.
    m.Click("yonghu");
    m.Click("xieyi");
    EXPECT_TRUE(m.Active("yonghul"));
    EXPECT_TRUE(m.Active("xieyil"));
    m.Click("Close");
    EXPECT_FALSE(m.ui().IsOpen("SettingUI"));
}

TEST(CollectionScreen, OpensWithItsPictures) {
    MenuWorld m;
    m.OpenOnly("CollectUI");
    EXPECT_TRUE(m.ui().IsOpen("CollectUI"));
    EXPECT_EQ(m.t.ErrorsContaining("CollectUI"), 0u);
}

struct CreationCase {
    const char* screen;
    bool tablet;
    // Read off the canvas: pixelPerfect is on exactly when the base step ran.
    bool baseStepRuns;
};

// A screen with a creation step of its own keeps its template's canvas as it is; the others get
// the base step, which switches their canvas to pixel-perfect drawing.
TEST(ScreenCreation, OnlyScreensWithoutTheirOwnCreationStepGetTheBaseStep) {
    const CreationCase cases[] = {
        {"EnergyUI", false, false},         {"MainUI", false, false},
        {"RevokeUI", false, false},         {"StageSelectUI", false, false},
        {"StageSelectUIIPAD", true, false}, {"StartUI", false, true},
        {"SettingUI", false, true},         {"CollectUI", false, true},
    };
    for (const auto& c : cases) {
        MenuWorld m(c.tablet);
        // For StartUI this closes the screen the start-up opened and opens it again by name.
        m.OpenOnly(c.screen);
        const auto screen = m.ui().Find(c.screen);
        ASSERT_TRUE(screen) << c.screen;
        const auto canvas = screen->GetComponent<eng::Canvas>();
        ASSERT_TRUE(canvas) << c.screen;
        EXPECT_EQ(canvas->pixelPerfect(), c.baseStepRuns) << c.screen;
    }
}

}  // namespace
