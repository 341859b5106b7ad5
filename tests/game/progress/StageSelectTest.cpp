/*
 * Checks the stage selection on phone and tablet: which page shows, how level buttons look, and
 * what a click on one does. A page index from 0 to 7 is kept under "StageSelectUILevel", and
 * string keys hold which levels are open ("25") or won ("Win25"). The screen reads these when it
 * opens and decides the look of its buttons then, so tests that change the store on an open screen
 * close and reopen it. A click then passes the lock, the layout load and the energy check before
 * the level screen replaces this one.
 */
#include <gtest/gtest.h>

#include "LevelFeeCases.h"
#include "MenuWorld.h"
#include "engine/core/EngineError.h"
#include "engine/ui/Image.h"
#include "game/progress/SelectButton.h"
#include "game/progress/StageSelectUI.h"
#include "game/progress/StageSelectUIIPAD.h"
#include "game/progress/StartLevel.h"

namespace {

// Holds the world through a pointer so that a test can replace it, as the loops do for each row
// that needs a fresh store.
struct StageSelect : ::testing::Test {
    std::unique_ptr<MenuWorld> m;
    void Open(bool tablet = false) {
        m.reset();  // one game world at a time: the statics are shared
        m = std::make_unique<MenuWorld>(tablet);
        m->OpenOnly(tablet ? "StageSelectUIIPAD" : "StageSelectUI");
    }
    // Pages count from 0 here but their objects from 1, so page 2 with button 5 is "Level5" under
    // "StageUI3".
    eng::Ref<eng::GameObject> Button(int page, int n) {
        return m->FindAny("StageUI" + std::to_string(page + 1))
            ->FindChild("Level" + std::to_string(n));
    }
    eng::Ref<game::StartLevel> Level(int page, int n) {
        return Button(page, n)->GetComponent<game::StartLevel>();
    }
    // Shows the page the button is on (its look is decided then) and clicks it.
    void Press(int page, int n) {
        // The page must be stored before the screen reopens, since it is read at that moment. The
        // phone screen is named outright, so this helper fits a phone world only.
        m->store().SetInt("StageSelectUILevel", page);
        m->ui().Close("StageSelectUI");
        m->t.Frames(1);
        m->ui().Open("StageSelectUI");
        m->t.Frames(1);
        Level(page, n)->StartPlayGame();
        m->t.Frames(1);
    }
    std::string Sprite(int page, int n) {
        return Button(page, n)->GetComponent<eng::Image>()->sprite()->name();
    }
};

struct LevelCase {
    int page;
    int button;
    int level;
};

// Each page holds ten levels, so button 3 on page 6 is 6 * 10 + 3 = 63. The rows take in the first
// and last button of a page, where an offset wrong by one would show.
TEST_F(StageSelect, TheLevelNumberIsThePageOffsetPlusTheButtonNumber) {
    const LevelCase cases[] = {{0, 1, 1},   {0, 10, 10}, {1, 1, 11}, {2, 5, 25},
                               {3, 10, 40}, {6, 3, 63},  {7, 10, 80}};
    for (const auto& c : cases) {
        Open();
        // The plain number marks the level as open; without it the click would stop at the lock.
        m->store().SetString(std::to_string(c.level), "1");
        m->store().SetString("Win" + std::to_string(c.level), "1");  // free, so energy is no issue
        Press(c.page, c.button);
        EXPECT_EQ(game::GameStage::instance->Level, c.level) << "page " << c.page;
        EXPECT_TRUE(m->ui().IsOpen("LevelUI")) << "level " << c.level;
        EXPECT_FALSE(m->ui().IsOpen("StageSelectUI"));
    }
}

// The offset comes from the page object's name: "StageUI8" gives 70. Names outside the eight
// pages, "StageUI9" among them, fall back to 0 and do not raise an error.
TEST_F(StageSelect, PageOffsetsByName) {
    EXPECT_EQ(game::StartLevel::PageOffset("StageUI1"), 0);
    EXPECT_EQ(game::StartLevel::PageOffset("Anything"), 0);
    EXPECT_EQ(game::StartLevel::PageOffset("StageUI2"), 10);
    EXPECT_EQ(game::StartLevel::PageOffset("StageUI8"), 70);
    EXPECT_EQ(game::StartLevel::PageOffset("StageUI9"), 0);
}

TEST_F(StageSelect, EveryPageHasItsTitleTenLevelsAndTwoBonusButtons) {
    Open();
    const char* titles[] = {"第一章", "第二章", "第三章", "第四章",
                            "第五章", "第六章", "第七章", "第八章"};
    for (int p = 0; p < 8; ++p) {
        const auto page = m->FindAny("StageUI" + std::to_string(p + 1));
        ASSERT_TRUE(page);
        EXPECT_EQ(m->TextOf(page->FindChild("Text")), titles[p]);
        for (int n = 1; n <= 10; ++n) {
            // The label counts on across the chapters: the tenth button of the last page reads 7 *
            // 10 + 10 = 80.
            EXPECT_EQ(m->TextOf(Button(p, n)->FindChild("Text1")), std::to_string(p * 10 + n));
        }
        EXPECT_TRUE(Button(p, 11));
        EXPECT_TRUE(Button(p, 12));
    }
}

// Level 1 is open and won, level 2 is open but not won, and level 3 has no key. Won and open
// levels share one sprite, so the star is what tells them apart; a locked level has its own sprite
// and hides both labels.
TEST_F(StageSelect, LockedOpenAndWonLevelsLookApart) {
    Open();
    m->store().SetString("1", "1");
    m->store().SetString("2", "1");
    m->store().SetString("Win1", "1");
    // The keys were written after the buttons had taken their look, so the screen has to open
    // again to show them.
    m->ui().Close("StageSelectUI");
    m->t.Frames(1);
    m->ui().Open("StageSelectUI");
    m->t.Frames(1);
    EXPECT_EQ(Sprite(0, 1), "Level_Finished_Icon");
    EXPECT_TRUE(Button(0, 1)->FindChild("Star")->activeSelf());
    EXPECT_EQ(Sprite(0, 2), "Level_Finished_Icon");
    EXPECT_FALSE(Button(0, 2)->FindChild("Star")->activeSelf());
    EXPECT_TRUE(Button(0, 2)->FindChild("Text")->activeSelf());
    EXPECT_EQ(Sprite(0, 3), "LevelUnfinishedIcon");
    EXPECT_FALSE(Button(0, 3)->FindChild("Text")->activeSelf());
    EXPECT_FALSE(Button(0, 3)->FindChild("Text1")->activeSelf());
}

// The exception belongs to level 1 alone. Level 11 is also the first button of its page, yet it
// stays locked without a key, so the rule must not be tied to the button number by itself.
TEST_F(StageSelect, ChapterOneLevelOneIsOpenWithoutAnyKey) {
    Open();
    EXPECT_EQ(Sprite(0, 1), "Level_Finished_Icon");
    m->store().SetInt("StageSelectUILevel", 1);
    m->ui().Close("StageSelectUI");
    m->t.Frames(1);
    m->ui().Open("StageSelectUI");
    m->t.Frames(1);
    EXPECT_EQ(Sprite(1, 1), "LevelUnfinishedIcon") << "the first button of chapter two";
    m->store().SetInt("StageSelectUILevel", 0);
    m->ui().Close("StageSelectUI");
    m->t.Frames(1);
    m->ui().Open("StageSelectUI");
    m->t.Frames(1);
    Level(0, 1)->StartPlayGame();
    m->t.Frames(1);
    EXPECT_TRUE(m->ui().IsOpen("LevelUI"));
}

TEST_F(StageSelect, EnergyRulesOfALevelStart) {
    const auto& cases = kLevelFeeCases;
    for (const auto& c : cases) {
        Open();
        m->store().SetString(std::to_string(c.level), "1");
        if (c.won) {
            m->store().SetString("Win" + std::to_string(c.level), "1");
        }
        m->energy().SetEnergyCount(c.energy);
        // Turns a level number back into page and button. Taking one off first keeps the tens on
        // their own page: level 40 gives 39 / 10 = page 3 and 39 % 10 + 1 = button 10.
        Press((c.level - 1) / 10, (c.level - 1) % 10 + 1);
        // The stand-in level screen pays the price the way the real one does once it is open.
        m->energy().PayLevelCharge(m->energy().TakeLevelCharge());
        EXPECT_EQ(m->energy().GetEnergyCount(), c.energyAfter) << c.name;
        EXPECT_EQ(m->ui().IsOpen("LevelUI"), c.starts) << c.name;
        EXPECT_EQ(m->ui().IsOpen("StageSelectUI"), !c.starts) << c.name;
        EXPECT_EQ(m->ui().IsOpen("EnergyUI"), !c.starts) << c.name;
        EXPECT_EQ(m->Logged("体力不足"), !c.starts) << c.name;
        // The number is handed on either way.
        EXPECT_EQ(game::GameStage::instance->Level, c.level) << c.name;
    }
}

// The lock is checked before anything else changes: energy stays at its starting 30, no level
// number is handed on, and the player gets a toast with the reason.
TEST_F(StageSelect, ALockedLevelStartsNothingAndSaysWhy) {
    Open();
    Press(0, 4);
    EXPECT_EQ(m->energy().GetEnergyCount(), 30);
    EXPECT_TRUE(m->ui().IsOpen("StageSelectUI"));
    EXPECT_FALSE(m->ui().IsOpen("LevelUI"));
    EXPECT_EQ(game::GameStage::instance->Level, 0);
    EXPECT_EQ(m->LastToast(), "先通关上一关哦");
    m->t.Frames(120);
    EXPECT_EQ(m->LastToast(), "") << "the toast goes by itself";
}

// The level number is handed on before the layout is loaded, while the charge and the change of
// screens come after. A failed load therefore leaves 85 as the level but the energy and the open
// screen as they were.
TEST_F(StageSelect, ALevelWithoutALayoutEndsTheClickAtTheLoad) {
    Open();
    // Button 5 on page 7 is level 75, and its key opens the button. With the label changed to "15"
    // the click computes 70 + 15 = 85. The change has to fall between opening and clicking, which
    // is why the steps of Press are written out here.
    m->store().SetString("75", "1");
    m->store().SetInt("StageSelectUILevel", 7);
    m->ui().Close("StageSelectUI");
    m->t.Frames(1);
    m->ui().Open("StageSelectUI");
    m->t.Frames(1);
    // Level 85 has no layout text: its look is decided already, so only the number changes.
    Button(7, 5)->FindChild("Text")->GetComponent<eng::Text>()->SetText("15");
    EXPECT_THROW(Level(7, 5)->StartPlayGame(), eng::EngineError);
    m->t.Frames(1);
    EXPECT_EQ(game::GameStage::instance->Level, 85);
    EXPECT_EQ(m->energy().GetEnergyCount(), 30);
    EXPECT_TRUE(m->ui().IsOpen("StageSelectUI"));
    EXPECT_FALSE(m->ui().IsOpen("LevelUI"));
    EXPECT_FALSE(m->ui().IsOpen("EnergyUI"));
}

// Buttons 11 and 12 follow their chapter's last level, not a key of their own. Each gets a fresh
// world, because the "Win10" stored for the first would leave the second already open.
TEST_F(StageSelect, BonusButtonsShowTheNoticeWhenOpenAndNothingWhenLocked) {
    for (const int n : {11, 12}) {
        Open();
        Press(0, n);
        EXPECT_FALSE(m->Active("Qidai")) << "locked bonus " << n;

        m->store().SetString("Win10", "1");  // the chapter is finished: its bonus opens
        Press(0, n);
        EXPECT_TRUE(m->Active("Qidai")) << "open bonus " << n;
        EXPECT_FALSE(m->ui().IsOpen("LevelUI"));
        EXPECT_EQ(game::GameStage::instance->Level, 0);
        EXPECT_EQ(m->energy().GetEnergyCount(), 30);
        m->t.Frames(125);  // the notice goes after 2 s
        EXPECT_FALSE(m->Active("Qidai"));
    }
}

// One tap on one arrow, and the state of both arrows afterwards.
struct ArrowCase {
    bool tablet;
    int startPage;
    const char* arrow;
    int pageAfter;
    bool leftShown;
    bool rightShown;
    const char* toast;  // a tap past either end says so
};

// On the phone an arrow is hidden by the step that reaches an end, not by opening there. Going
// right from page 6 hides "Right", but a screen opened on page 7 still shows it, and a tap on it
// changes nothing except for the toast. In the tablet rows both arrows stay up.
TEST_F(StageSelect, ArrowsPageAndOnThePhoneHideAtTheEnds) {
    const ArrowCase cases[] = {
        {false, 0, "Right", 1, true, true, ""},
        {false, 6, "Right", 7, true, false, ""},
        {false, 7, "Right", 7, true, true, "已经是最后一章啦"},
        {false, 1, "Left", 0, false, true, ""},
        {false, 0, "Left", 0, true, true, "已经是第一章啦"},
        {false, 7, "Left", 6, true, true, ""},
        {true, 6, "Right", 7, true, true, ""},
        {true, 1, "Left", 0, true, true, ""},
        {true, 7, "Right", 7, true, true, "已经是最后一章啦"},
        {true, 0, "Left", 0, true, true, "已经是第一章啦"},
    };
    for (const auto& c : cases) {
        m.reset();  // one game world at a time: the statics are shared
        m = std::make_unique<MenuWorld>(c.tablet);
        // Stored before the first opening, so no reopening is needed.
        m->store().SetInt("StageSelectUILevel", c.startPage);
        m->OpenOnly(c.tablet ? "StageSelectUIIPAD" : "StageSelectUI");
        m->Click(c.arrow);
        const std::string where = std::string(c.tablet ? "tablet " : "phone ") + c.arrow +
                                  " from " + std::to_string(c.startPage);
        for (int p = 0; p < 8; ++p) {
            // Besides the expected page being active, the seven others must be hidden.
            EXPECT_EQ(m->Active("StageUI" + std::to_string(p + 1)), p == c.pageAfter)
                << where << ", page " << p;
        }
        EXPECT_EQ(m->store().GetInt("StageSelectUILevel"), c.pageAfter) << where;
        EXPECT_EQ(m->Active("Left"), c.leftShown) << where;
        EXPECT_EQ(m->Active("Right"), c.rightShown) << where;
        EXPECT_EQ(m->LastToast(), c.toast) << where;
    }
}

// Else no page would show and no level could be reached.
TEST_F(StageSelect, AStoredPageOutsideTheChaptersReadsAsMissing) {
    // Valid pages run from 0 to 7, so 8 is the first value past the end and -1 the first before
    // the start.
    for (const int stored : {8, 99, -1}) {
        m.reset();  // one game world at a time: the statics are shared
        m = std::make_unique<MenuWorld>();
        m->store().SetInt("StageSelectUILevel", stored);
        m->OpenOnly("StageSelectUI");
        EXPECT_TRUE(m->Active("StageUI1")) << stored;
        for (int p = 2; p <= 8; ++p) {
            EXPECT_FALSE(m->Active("StageUI" + std::to_string(p))) << stored;
        }
        m->Click("Right");
        EXPECT_TRUE(m->Active("StageUI2")) << stored;
        // Paging goes on from the page shown, 0 + 1, and overwrites the bad value with a valid
        // one.
        EXPECT_EQ(m->store().GetInt("StageSelectUILevel"), 1) << stored;
    }
}

// The log carries the stored index, which counts from 0, so "3" belongs to the object "StageUI4".
TEST_F(StageSelect, TheTabletScreenLogsThePageItRead) {
    m.reset();  // one game world at a time: the statics are shared
    m = std::make_unique<MenuWorld>(true);
    m->store().SetInt("StageSelectUILevel", 3);
    m->OpenOnly("StageSelectUIIPAD");
    EXPECT_TRUE(m->Logged("3"));
    EXPECT_TRUE(m->Active("StageUI4"));
}

// Level 1 needs no key, so the click goes straight through to the level screen made for the
// tablet.
TEST_F(StageSelect, TheTabletStartsTheTabletLevelScreen) {
    m.reset();  // one game world at a time: the statics are shared
    m = std::make_unique<MenuWorld>(true);
    m->OpenOnly("StageSelectUIIPAD");
    m->FindAny("StageUI1")->FindChild("Level1")->GetComponent<game::StartLevel>()->StartPlayGame();
    m->t.Frames(1);
    EXPECT_TRUE(m->ui().IsOpen("LevelUIIPAD"));
    EXPECT_FALSE(m->ui().IsOpen("StageSelectUIIPAD"));
}

// The label follows the counter on the next frame. The energy window opens on top and has to be
// closed before the back button is tried, which leads to the main menu.
TEST_F(StageSelect, EnergyLabelBackAndEnergyButton) {
    for (const bool tablet : {false, true}) {
        m.reset();  // one game world at a time: the statics are shared
        m = std::make_unique<MenuWorld>(tablet);
        const std::string name = tablet ? "StageSelectUIIPAD" : "StageSelectUI";
        m->OpenOnly(name);
        m->energy().SetEnergyCount(17);
        m->t.Frames(1);
        EXPECT_EQ(m->TextOf(m->Find("SUIEnergy")->FindChild("Text")), "17");
        m->Click("SUIEnergy");
        EXPECT_TRUE(m->ui().IsOpen("EnergyUI"));
        m->ui().Close("EnergyUI");
        m->Click("BackButton");
        EXPECT_FALSE(m->ui().IsOpen(name));
        EXPECT_TRUE(m->ui().IsOpen("MainUI"));
    }
}

// This button takes its number from the text of a child named "ID". The child is in place before
// the component is added, and a frame passes before the number is read. The id travels in a field
// separate from the level, so the level stays 0 and no energy is spent.
TEST_F(StageSelect, ASelectButtonHandsItsIdOnWithoutLevelOrEnergy) {
    Open();
    const auto object = m->t.world.CreateObject("Pick", m->ui().UIRoot());
    object->AddComponent<eng::Button>();
    m->t.world.CreateObject("ID", object)->AddComponent<eng::Text>()->SetText("7");
    const auto select = object->AddComponent<game::SelectButton>();
    m->t.Frames(1);
    EXPECT_EQ(select->ID, 7);
    m->Click("Pick");
    EXPECT_TRUE(m->Logged("Pick=====7"));
    EXPECT_EQ(game::GameStage::instance->SelectButtonMessage, 7);
    EXPECT_EQ(game::GameStage::instance->Level, 0);
    EXPECT_EQ(m->energy().GetEnergyCount(), 30);
    EXPECT_TRUE(m->ui().IsOpen("LevelUI"));
    EXPECT_FALSE(m->ui().IsOpen("StageSelectUI"));
}

}  // namespace

namespace {

// A touch on an open level's button starts decoding that level's pictures, so they are ready by
// the release; a locked button decodes nothing.
TEST_F(StageSelect, ATouchOnAnOpenLevelDecodesItsPicturesAhead) {
    Open();
    m->store().SetString("25", "1");
    m->store().SetInt("StageSelectUILevel", 2);
    m->ui().Close("StageSelectUI");
    m->t.Frames(1);
    m->ui().Open("StageSelectUI");
    m->t.Frames(1);
    auto& resources = m->t.resources;
    eng::PointerEventData touch;
    // Without a key level 26 is locked, and touching it first shows that a locked touch starts no
    // decoding.
    Level(2, 6)->OnPointerDown(touch);  // level 26, locked
    Level(2, 5)->OnPointerDown(touch);  // level 25
    // Decoding runs apart from the touch, so the test waits for it to finish; otherwise the checks
    // below would depend on timing.
    resources.WaitForPrefetch();
    const auto pictures = resources.PicturesUnder("Texture/MapLevel/25");
    // An empty list would let the loop pass without testing a single picture.
    ASSERT_FALSE(pictures.empty());
    for (const auto& path : pictures) {
        EXPECT_TRUE(resources.LoadSprite(path)->pixelsHeld()) << path;
    }
    // Loading a sprite here does not by itself keep its pixels, so held pixels above do come from
    // the touch.
    EXPECT_FALSE(resources.LoadSprite("Texture/MapLevel/26/Background")->pixelsHeld());
    EXPECT_EQ(m->t.ErrorsContaining(""), 0u);
}

}  // namespace
