/*
 * Checks the start screen and the main menu that follows it. Play depends on a stored consent,
 * "ISPLAY" set to exactly "YES", which the screen reads when it opens and the consent button
 * writes. From there the tests move on to the main menu, its gift, energy display, notice and the
 * way to the stage selection. Timed effects are tested by stepping frames, sixty to a second, so
 * the frame counts stand for durations.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/content/GameStart.h"
#include "game/progress/MainUI.h"
#include "game/progress/StartUI.h"

namespace {

// The first frame opens the screen with an empty store. Tests that need a stored consent build
// their own world instead, because it has to be there before this frame.
struct StartScreen : ::testing::Test {
    MenuWorld m;
    void SetUp() override { m.t.Frames(1); }  // the start-up opens "StartUI"
    bool PlayClickable() { return m.Find("PlayGame")->GetComponent<eng::Button>()->interactable(); }
};

TEST_F(StartScreen, FirstRunPlayWaitsForConsentAndAgreeingStoresIt) {
    EXPECT_FALSE(PlayClickable());
    EXPECT_FALSE(m.Active("tongyit"));
    m.Click("PlayGame");
    EXPECT_TRUE(m.ui().IsOpen("StartUI"));
    m.Click("tongyi");
    EXPECT_TRUE(m.Active("tongyit"));
    EXPECT_TRUE(PlayClickable());
    EXPECT_EQ(m.store().GetString("ISPLAY"), "YES");
}

// Sends real pointer events at the button's position, with press and release on separate frames.
// That reaches the button while it is disabled, which is when the hint has to appear.
TEST_F(StartScreen, ATapOnPlayBeforeConsentingSaysWhyAndPointsAtTheConsentBox) {
    const auto play = m.Find("PlayGame");
    const auto box = m.Find("tongyi");
    const auto at = play->transform().position();
    m.t.input.QueuePointerDown(0, {at.x, at.y});
    m.t.Frames(1);
    m.t.input.QueuePointerUp(0, {at.x, at.y});
    // Eight frames land in the middle of the bounce; sixty more let the box settle at its normal
    // size.
    m.t.Frames(8);
    EXPECT_TRUE(m.ui().IsOpen("StartUI"));
    EXPECT_EQ(m.LastToast(), "请先勾选同意用户协议和隐私政策");
    EXPECT_GT(box->transform().localScale().x, 1.05f) << "the box bounces";
    m.t.Frames(60);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);

    // Once agreed, the same tap plays and says nothing.
    m.Click("tongyi");
    // Long enough for the earlier toast to go, so an empty toast afterwards means that the second
    // tap raised none.
    m.t.Frames(90);
    m.t.input.QueuePointerDown(0, {at.x, at.y});
    m.t.Frames(1);
    m.t.input.QueuePointerUp(0, {at.x, at.y});
    m.t.Frames(1);
    EXPECT_EQ(m.LastToast(), "");
}

TEST(StartScreenConsent, ALaterRunStartsWithTheTickAndPlayEnabled) {
    MenuWorld m;
    m.store().SetString("ISPLAY", "YES");
    m.t.Frames(1);
    EXPECT_TRUE(m.Active("tongyit"));
    EXPECT_TRUE(m.Find("PlayGame")->GetComponent<eng::Button>()->interactable());
}

// The comparison is exact: lower case, a trailing space, an empty text or another value all count
// as no consent. Each value gets its own world, since the store is read once the screen opens.
TEST(StartScreenConsent, OnlyTheExactStoredYesCounts) {
    for (const char* value : {"yes", "YES ", "", "1"}) {
        MenuWorld m;
        m.store().SetString("ISPLAY", value);
        m.t.Frames(1);
        EXPECT_FALSE(m.Active("tongyit")) << '"' << value << '"';
    }
}

struct ToggleCase {
    const char* button;
    const char* closeButton;
    const char* panel;
};

// Opener and close button both toggle the panel, so a second click on the opener closes it as
// well.
TEST_F(StartScreen, EachTermsButtonAndItsCloseButtonTogglesItsPanel) {
    const ToggleCase cases[] = {{"Age", "Agecl", "AgeL"},
                                {"yonghu", "yonghucl", "yonghul"},
                                {"xieyi", "zhengcecl", "zhengce"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(m.Active(c.panel)) << c.panel;
        m.Click(c.button);
        EXPECT_TRUE(m.Active(c.panel)) << c.button;
        m.Click(c.closeButton);
        EXPECT_FALSE(m.Active(c.panel)) << c.closeButton;
        m.Click(c.button);
        m.Click(c.button);
        EXPECT_FALSE(m.Active(c.panel)) << c.button << " twice";
    }
}

TEST_F(StartScreen, PlayOneSecondInOpensTheMainMenuAndAddsTheLoaders) {
    m.Click("tongyi");
    // One second passes before the click. Play then also adds the two loader components to the
    // main camera.
    m.t.Frames(60);
    m.Click("PlayGame");
    EXPECT_FALSE(m.ui().IsOpen("StartUI"));
    EXPECT_TRUE(m.ui().IsOpen("MainUI"));
    const auto camera = m.Find("Main Camera");
    EXPECT_TRUE(camera->GetComponent<game::GameStart>());
    EXPECT_TRUE(camera->GetComponent<game::GameStage>());
}

// With the frame from the set-up, 291 frames are 4.85 s and the logo still stands; at 311 it is
// gone. At 401 the bar has been filling for 101 of its 180 frames, about 0.56, and 200 more take
// it past the end, where it must not exceed 1.
TEST_F(StartScreen, TheLogoGoesAfterFiveSecondsThenTheBarFillsOverThree) {
    const auto bar = m.Find("Loading")->GetComponent<eng::Slider>();
    m.t.Frames(290);
    EXPECT_TRUE(m.Active("Logo"));
    EXPECT_FLOAT_EQ(bar->value(), 0);
    m.t.Frames(20);
    EXPECT_FALSE(m.Active("Logo"));
    m.t.Frames(90);
    EXPECT_GT(bar->value(), 0.4f);
    EXPECT_LT(bar->value(), 0.6f);
    m.t.Frames(200);
    EXPECT_GT(bar->value(), 0.98f);
    EXPECT_LE(bar->value(), 1.0f);
}

// Wiping the store takes the consent with it. Play looks at the stored value when clicked, so it
// stops working although the tick is still on display.
TEST_F(StartScreen, F10DeletesEveryStoredKeyAtAnyMomentOfTheScreen) {
    m.Click("tongyi");
    m.store().SetInt("Energy", 12);
    m.store().SetString("Win3", "1");
    m.t.input.QueueKey("F10");
    m.t.Frames(1);
    EXPECT_TRUE(m.store().All().empty());
    // The tick stays until the screen is opened again, but play no longer works.
    EXPECT_TRUE(m.Active("tongyit"));
    m.Click("PlayGame");
    EXPECT_TRUE(m.ui().IsOpen("StartUI"));
    EXPECT_FALSE(m.ui().IsOpen("MainUI"));
}

struct MainMenu : ::testing::Test {
    std::unique_ptr<MenuWorld> m;
    void Open(bool tablet = false) {
        m.reset();  // one game world at a time: the statics are shared
        m = std::make_unique<MenuWorld>(tablet);
        m->OpenOnly("MainUI");
    }
};

// The key is written at each opening, whatever it held before: the "x" is replaced, so level 1
// cannot end up locked by a bad value.
TEST_F(MainMenu, OpeningStoresLevelOneAsReachableEveryTime) {
    Open();
    EXPECT_EQ(m->store().GetString("1"), "1");
    m->store().SetString("1", "x");
    m->ui().Close("MainUI");
    m->ui().Open("MainUI");
    m->t.Frames(1);
    EXPECT_EQ(m->store().GetString("1"), "1");
}

TEST_F(MainMenu, TheGiftAddsTenEnergyAndTenUndoItemsUncapped) {
    Open();
    m->energy().SetEnergyCount(25);
    m->energy().SetRevokeCount(0);
    m->Click("Gift");
    EXPECT_TRUE(m->Active("GriftUI"));
    // The payout is called directly because the popup's own button only asks for a video. From 25
    // the energy goes to 35, above the 30 a new world starts with, so the gift is not cut to that
    // amount.
    game::MainUI::Instance->GriftUIOnClick();
    EXPECT_EQ(m->energy().GetEnergyCount(), 35);
    EXPECT_EQ(m->energy().GetRevokeCount(), 10);
    EXPECT_TRUE(m->Logged("体力加10，撤销加10"));
    EXPECT_FALSE(m->Active("GriftUI"));
}

TEST_F(MainMenu, TheGiftPopupsVideoButtonAsksForAVideoAndItsCloseHidesThePopup) {
    Open();
    m->Click("Gift");
    m->Click("Button");
    EXPECT_EQ(m->ads.shows, 1);
    EXPECT_EQ(m->energy().GetEnergyCount(), 30);  // paid only when the video completes
    EXPECT_TRUE(m->Active("GriftUI"));
    m->Click("Close");
    EXPECT_FALSE(m->Active("GriftUI"));
}

TEST_F(MainMenu, EnergyCountAndCountdownFollowTheCounters) {
    Open();
    m->energy().SetEnergyCount(12);
    // A little over a second, so that the countdown can tick. At 30 energy there is nothing to
    // wait for and its text is hidden.
    m->t.Frames(70);
    const auto button = m->Find("MainEnegy");
    EXPECT_EQ(m->TextOf(button->FindChild("Text")), "12");
    EXPECT_TRUE(button->FindChild("TextTime")->activeSelf());
    EXPECT_EQ(m->TextOf(button->FindChild("TextTime")), m->energy().strTime);
    m->energy().SetEnergyCount(30);
    m->t.Frames(1);
    EXPECT_FALSE(button->FindChild("TextTime")->activeSelf());
}

TEST_F(MainMenu, TheCollectionNoticeShowsFadesAndGoesAfterTwoSeconds) {
    Open();
    m->Click("MainCollect");
    EXPECT_TRUE(m->Active("MainHit"));
    // Halfway through its two seconds the notice must already be fading. The second click then has
    // to restore the opacity, or the notice would come back as faint as it left.
    m->t.Frames(60);
    const auto graphic = m->Find("MainHit")->GetComponent<eng::Graphic>();
    EXPECT_LT(graphic->canvasAlpha(), 0.7f);
    m->t.Frames(65);
    EXPECT_FALSE(m->Active("MainHit"));
    // Shown again at full opacity.
    m->Click("MainCollect");
    EXPECT_GT(m->FindAny("MainHit")->GetComponent<eng::Graphic>()->canvasAlpha(), 0.9f);
}

TEST_F(MainMenu, PlayOpensTheStageSelectionOfTheLayoutAQuarterSecondLater) {
    for (const bool tablet : {false, true}) {
        Open(tablet);
        m->Click("PlayButton");
        EXPECT_TRUE(m->ui().IsOpen("MainUI"));
        // Sixteen frames are about 0.27 s, just past the quarter second; right after the click the
        // main menu is still open.
        m->t.Frames(16);
        EXPECT_FALSE(m->ui().IsOpen("MainUI"));
        EXPECT_EQ(m->ui().IsOpen("StageSelectUIIPAD"), tablet);
        EXPECT_EQ(m->ui().IsOpen("StageSelectUI"), !tablet);
    }
}

// The layouts differ in which decoration is shown, while the energy and settings buttons lead to
// the same windows on both.
TEST_F(MainMenu, SettingsEnergyAndDecorationsPerLayout) {
    for (const bool tablet : {false, true}) {
        Open(tablet);
        EXPECT_EQ(m->Active("AnimalA"), !tablet);
        EXPECT_EQ(m->Active("AnimalB"), tablet);
        m->Click("MainEnegy");
        EXPECT_TRUE(m->ui().IsOpen("EnergyUI"));
        m->ui().Close("EnergyUI");
        m->t.Frames(1);
        m->Click("MainSetting");
        EXPECT_TRUE(m->ui().IsOpen("SettingUI"));
    }
}

}  // namespace
