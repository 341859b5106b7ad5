/*
 * Exercises the level screen from opening to leaving: pieces made from a stage record, the
 * countdown with its extra-time offer, undo mode, the move to the next level and the decoding of
 * pictures ahead of time. Tests set the store or the record first, because the start reads them,
 * then press, drag or run frames and read back labels, stored values and open screens. Order
 * matters in many checks: a bad record or a broken level must stop things before a board appears
 * or energy is spent. Four frames of 0.25 s advance the countdown by one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayWorld.h"
#include "engine/core/EngineError.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/progress/Energy.h"

namespace {

std::string TimeLabel(PlayWorld& w) {
    return w.screen()->timeButton->FindChild("Text")->GetComponent<eng::Text>()->text();
}

std::string TipText(PlayWorld& w) {
    return w.screen()->Tip->FindChild("Text")->GetComponent<eng::Text>()->text();
}

TEST(LevelScreenStart, PiecesAreNamedInRecordOrderAtDoubleSizeWithTheTitleAndCounts) {
    PlayWorld w;
    w.t.store.SetInt("Revoke", 4);
    // Seeded with 1 so that the 0 read below shows that opening the level cleared it; the -1
    // default there would expose a missing key.
    w.t.store.SetInt("Usedaoju", 1);
    w.Open(4);  // Bunny*1,Kitty*1,Chick*1,Gecko*1
    const auto tray = w.screen()->Temp;
    ASSERT_EQ(tray->childCount(), 4U);
    const char* names[] = {"Bunny0", "Kitty1", "Chick2", "Gecko3"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto piece = tray->child(i);
        EXPECT_EQ(piece->name(), names[i]);
        EXPECT_EQ(piece->transform().localScale().x, 2);
        EXPECT_EQ(piece->child(piece->childCount() - 1)->name(), "Animale");
    }
    EXPECT_EQ(w.screen()->AnimaalButton.size(), 4U);
    EXPECT_EQ(w.t.world.Find("Level")->GetComponent<eng::Text>()->text(), "兔子蹦蹦跳");
    EXPECT_EQ(w.t.store.GetInt("Usedaoju", -1), 0);
    EXPECT_EQ(w.t.world.Find("PlayAgain")->FindChild("Text")->GetComponent<eng::Text>()->text(),
              "4");
    EXPECT_EQ(w.t.world.Find("Enery")->FindChild("Text")->GetComponent<eng::Text>()->text(), "30");
}

TEST(LevelScreenStart, ABadAnimalEntryStopsTheStartBeforeTheBoard) {
    PlayWorld w;
    // Entry 0 is the record of level 1. Its first item is well formed, so the point is that one
    // bad item later in the text keeps the board from being built at all.
    w.stage->gameStageData.list[0].animal = "Puppy*2,Kitty";
    w.Open(1);
    EXPECT_GE(w.t.ErrorsContaining("\"Kitty\" has no \"*\""), 1U);
    EXPECT_FALSE(w.screen()->gameObject().FindChild("LevelMap(Clone)"));
}

TEST(LevelScreenStart, ThePriceOfTheStartIsPaidOnceTheScreenIsOpen) {
    PlayWorld w;
    // This only registers the price; it is taken when the level opens. From 30 it leaves 25, in
    // the store and on the label, and asking for the charge again yields 0.
    game::Energy::Instance->ChargeWhenLevelOpens(5);
    w.Open(4);
    EXPECT_EQ(w.t.store.GetInt("Energy", 30), 25);
    EXPECT_EQ(w.t.world.Find("Enery")->FindChild("Text")->GetComponent<eng::Text>()->text(), "25");
    EXPECT_EQ(game::Energy::Instance->TakeLevelCharge(), 0) << "paid once";
}

struct StoppingRecord {
    const char* what;
    const char* animal;
    const char* error;
};

class StartStops : public ::testing::TestWithParam<StoppingRecord> {};

TEST_P(StartStops, WithoutPiecesBoardOrCharge) {
    PlayWorld w;
    w.stage->gameStageData.list[0].animal = GetParam().animal;
    // A price is pending when the start fails. The energy read below defaults to 30, so an
    // unwritten store counts as unspent, and TakeLevelCharge then shows that the pending price was
    // dropped as well.
    game::Energy::Instance->ChargeWhenLevelOpens(5);
    w.Open(1);
    EXPECT_GE(w.t.ErrorsContaining(GetParam().error), 1U);
    EXPECT_FALSE(w.screen()->gameObject().FindChild("LevelMap(Clone)"));
    EXPECT_EQ(w.t.store.GetInt("Energy", 30), 30);
    // Nor is the price left over for the next level that opens.
    EXPECT_EQ(game::Energy::Instance->TakeLevelCharge(), 0);
}

// The text is split at commas, so "Puppy*2," has an empty entry at its end and "Puppy*2,,Kitty*1"
// one in the middle. "+2" is refused although many number parsers would read it as 2.
INSTANTIATE_TEST_SUITE_P(
    Records, StartStops,
    ::testing::Values(StoppingRecord{"NoStar", "Puppy*2,Kitty", "\"Kitty\" has no \"*\""},
                      StoppingRecord{"EmptyText", "", "an empty entry"},
                      StoppingRecord{"TrailingComma", "Puppy*2,", "an empty entry"},
                      StoppingRecord{"TwoCommas", "Puppy*2,,Kitty*1", "an empty entry"},
                      StoppingRecord{"OnlySpaces", "  ", "an empty entry"},
                      StoppingRecord{"CountWithPlus", "Puppy*+2", "is not a whole number"}),
    [](const auto& param) { return std::string(param.param.what); });

// A passing second shows the count and takes one off: 300 shows 5:00 and leaves 299. The same step
// at 0 shows 0:00, leaves -1 and opens the extra-time screen, so -1 is where the count rests.
TEST(Countdown, LabelsLagTheStoredSecondsByOneAndZeroOpensTheExtraTimeScreen) {
    PlayWorld w;
    w.Open(3);
    w.t.Frames(4, 0.25);
    EXPECT_EQ(TimeLabel(w), "5:00");
    EXPECT_EQ(w.screen()->CountDownTime, 299);
    w.t.Frames(4, 0.25);
    EXPECT_EQ(TimeLabel(w), "4:59");
    w.screen()->CountDownTime = 9;
    w.t.Frames(4, 0.25);
    EXPECT_EQ(TimeLabel(w), "0:09");
    w.screen()->CountDownTime = 0;
    w.t.Frames(4, 0.25);
    EXPECT_EQ(TimeLabel(w), "0:00");
    EXPECT_TRUE(w.ui().IsOpen("TimeUI"));
    // The countdown stands still while the extra-time screen is up.
    w.t.Frames(20, 0.25);
    EXPECT_EQ(w.screen()->CountDownTime, -1);
    EXPECT_EQ(TimeLabel(w), "0:00");
}

TEST(ExtraTime, MoreTimeGivesThreeMinutesAndClosesTheScreen) {
    PlayWorld w;
    w.Open(3);
    w.screen()->CountDownTime = 0;
    w.t.Frames(4, 0.25);
    ASSERT_TRUE(w.ui().IsOpen("TimeUI"));
    game::TimeUI::instance->MoreTime();
    EXPECT_FALSE(w.ui().IsOpen("TimeUI"));
    EXPECT_TRUE(w.t.log.Contains("观看广告，增加五分钟"));
    // The reward sets the count to 180, and the label shows it one step late, so the first second
    // gives 3:00 and not 2:59.
    w.t.Frames(4, 0.25);
    EXPECT_EQ(TimeLabel(w), "3:00");
    w.t.Frames(4, 0.25);
    EXPECT_EQ(TimeLabel(w), "2:59");
}

TEST(ExtraTime, ClosingLosesTheLevel) {
    PlayWorld w;
    w.Open(3);
    w.screen()->CountDownTime = 0;
    w.t.Frames(4, 0.25);
    ASSERT_TRUE(w.ui().IsOpen("TimeUI"));
    w.t.Frames(1);  // the extra-time screen starts
    game::TimeUI::instance->Close->onClick.Invoke();
    EXPECT_FALSE(w.ui().IsOpen("TimeUI"));
    EXPECT_TRUE(w.screen()->Lost->activeSelf());
    EXPECT_FALSE(w.screen()->enabled());
    EXPECT_TRUE(w.audio.Played("Lose"));
    // Stored after the loss: the disabled screen no longer refreshes its labels, so a second later
    // the energy label must not have picked up the 12.
    w.t.store.SetInt("Energy", 12);
    w.t.Frames(4, 0.25);
    EXPECT_NE(w.t.world.Find("Enery")->FindChild("Text")->GetComponent<eng::Text>()->text(), "12");
}

TEST(UndoMode, OneItemFreesEveryPieceOnTheBoardAndOneDropEndsIt) {
    PlayWorld w;
    w.t.store.SetInt("Revoke", 1);
    w.Open(3);  // Chick, Bunny, Monkey
    w.DragPiece("Chick0", w.block("Kuai_0_0"));
    w.DragPiece("Bunny1", w.block("Kuai_2_1"));
    ASSERT_TRUE(w.collect("Chick0")->iStrrue);
    ASSERT_TRUE(w.collect("Bunny1")->iStrrue);

    // One press frees both pieces for a single item, 1 down to 0, and Usedaoju is 1 while the mode
    // lasts. The defaults in the two reads differ from the expected values, so a key that was
    // never written fails the test.
    w.screen()->PlayAgainOnClick();
    EXPECT_EQ(w.t.store.GetInt("Revoke", 5), 0);
    EXPECT_EQ(w.t.store.GetInt("Usedaoju", 0), 1);
    EXPECT_TRUE(w.screen()->AnimalMask->gameObject().activeSelf());
    for (const char* name : {"Chick0", "Bunny1"}) {
        EXPECT_FALSE(w.collect(name)->iStrrue) << name;
        EXPECT_FALSE(w.piece(name)->GetComponent<eng::Button>()->enabled()) << name;
    }
    // Move the chick elsewhere on the board: the drop ends the mode, all are placed again.
    w.DragPiece("Chick0", w.block("Kuai_1_1"));
    EXPECT_EQ(w.t.store.GetInt("Usedaoju", 1), 0);
    EXPECT_FALSE(w.screen()->AnimalMask->gameObject().activeSelf());
    // Bunny1 was not dragged, yet it must be placed again with its button enabled: dropping one
    // piece settles the other too.
    for (const char* name : {"Chick0", "Bunny1"}) {
        EXPECT_TRUE(w.collect(name)->iStrrue) << name;
        EXPECT_TRUE(w.piece(name)->GetComponent<eng::Button>()->enabled()) << name;
    }
    const auto chick = w.centre(w.piece("Chick0"));
    EXPECT_NEAR(chick.x, w.block("Kuai_1_1").x, 0.01);
    EXPECT_NEAR(chick.y, w.block("Kuai_1_1").y, 0.01);
    w.t.Frames(1);
    EXPECT_EQ(w.t.world.Find("PlayAgain")->FindChild("Text")->GetComponent<eng::Text>()->text(),
              "0");
}

TEST(UndoMode, AFreedPieceDraggedBackToTheTrayLeavesTheBoard) {
    PlayWorld w;
    w.Open(3);
    w.DragPiece("Chick0", w.block("Kuai_0_0"));
    w.screen()->PlayAgainOnClick();
    // A point off the board, over the tray. A drop here ends the mode just as one on a block does,
    // but the piece goes back under Temp and stays unplaced.
    w.DragPiece("Chick0", {540, 1800});
    EXPECT_FALSE(w.collect("Chick0")->iStrrue);
    EXPECT_EQ(w.piece("Chick0")->parent(), w.screen()->Temp);
    EXPECT_EQ(w.t.store.GetInt("Usedaoju", 1), 0);
}

TEST(UndoMode, WithoutItemsTheUndoItemScreenIsAskedForAndNothingIsFreed) {
    PlayWorld w;
    w.t.store.SetInt("Revoke", 0);
    w.Open(3);
    w.DragPiece("Chick0", w.block("Kuai_0_0"));
    w.screen()->PlayAgainOnClick();
    // The undo-item screen belongs to another part of the game; its open is what counts here.
    EXPECT_TRUE(w.ui().IsOpen("RevokeUI") || w.t.ErrorsContaining("RevokeUI") > 0);
    EXPECT_TRUE(w.collect("Chick0")->iStrrue);
    EXPECT_EQ(w.t.store.GetInt("Usedaoju", 0), 0);
    EXPECT_EQ(w.t.store.GetInt("Revoke", 9), 0);
}

TEST(UndoMode, WithNoPieceOnTheBoardATipShowsAndNoItemIsSpent) {
    PlayWorld w;
    w.Open(3);
    w.screen()->PlayAgainOnClick();
    EXPECT_EQ(w.t.store.GetInt("Revoke", 5), 5);
    EXPECT_TRUE(w.t.log.Contains("当前无法使用道具"));
    EXPECT_TRUE(w.screen()->Tip->activeSelf());
    EXPECT_EQ(TipText(w), "没有动物可以移动呦");
    w.t.Frames(9, 0.25);
    EXPECT_FALSE(w.screen()->Tip->activeSelf());
}

// One row of the rules for moving on. When levelAfter equals level the press must not move on, and
// the test then also expects the same screen to remain with its board.
struct NextCase {
    const char* what;
    int level;
    bool nextUnlocked;
    bool nextWon;
    int energyBefore;
    int energyAfter;
    int levelAfter;
    const char* tip;  // "" for none
};

class PlayNext : public ::testing::TestWithParam<NextCase> {};

TEST_P(PlayNext, UnlockAndEnergyDecideWhetherTheNextLevelOpens) {
    const auto& c = GetParam();
    PlayWorld w;
    const std::string next = std::to_string(c.level + 1);
    // A level is unlocked by a key that is its number as text, so from level 5 the key is "6"; its
    // win is kept under "Win6".
    if (c.nextUnlocked) {
        w.t.store.SetString(next, next);
    }
    if (c.nextWon) {
        w.t.store.SetString("Win" + next, next);
    }
    w.t.store.SetInt("Energy", c.energyBefore);
    w.Open(c.level);
    const auto first = w.screen();
    w.screen()->OnPlayNextClick();
    EXPECT_TRUE(w.t.log.Contains("OnPlayNextClick"));
    // The stage's level changes during the click, but the new screen comes some frames later and
    // the price is taken when it opens. So the level is checked here, energy and screen after the
    // frames.
    EXPECT_EQ(w.stage->Level, c.levelAfter);
    if (*c.tip != '\0') {
        EXPECT_EQ(TipText(w), c.tip);
    }
    w.t.Frames(20);
    EXPECT_EQ(w.t.store.GetInt("Energy", 30), c.energyAfter);
    const bool moved = c.levelAfter != c.level;
    EXPECT_EQ(w.screen() != first, moved);
    if (moved) {
        ASSERT_TRUE(w.screen());
        EXPECT_TRUE(w.board());
    } else {
        EXPECT_TRUE(first->gameObject().FindChild("LevelMap(Clone)"));
    }
}

// Energy 5 is just enough and leaves 0; 4 is one short and stays 4. A level won before costs
// nothing, so 2 will do. In the last row level 81 is marked as unlocked and energy is ample, so
// the end of the levels alone stops the move.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlayNext,
    ::testing::Values(NextCase{"LockedShowsATip", 5, false, false, 30, 30, 5, "先打完这关哦"},
                      NextCase{"UnlockedCostsFive", 5, true, false, 5, 0, 6, ""},
                      NextCase{"TooLittleEnergyStays", 5, true, false, 4, 4, 5, ""},
                      NextCase{"WonBeforeIsFree", 5, true, true, 2, 2, 6, ""},
                      NextCase{"TheLastLevelWaitsForMore", 80, true, false, 30, 30, 80,
                               "更多关卡敬请期待"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(PlayNext, ANextLevelThatDoesNotParseCostsNothingAndKeepsTheBoard) {
    PlayWorld w;
    // Valid JSON that cannot be built into a level, mounted at the path of level 6's data. The
    // error has to leave the click before the current screen is given up or a price is left
    // pending, as the checks below confirm.
    const std::string broken = R"({"skins": {"default": {"Kuai": []}}})";
    w.t.resources.Mount("broken level 6",
                        {{"Texture/MapLevel/6/Js6.json", {broken.begin(), broken.end()}}});
    w.t.store.SetString("6", "6");
    w.Open(5);
    const auto first = w.screen();
    EXPECT_THROW(w.screen()->OnPlayNextClick(), eng::EngineError);
    w.t.Frames(20);
    EXPECT_EQ(w.t.store.GetInt("Energy", 30), 30);
    EXPECT_EQ(w.stage->Level, 5);
    EXPECT_EQ(w.screen(), first);
    EXPECT_TRUE(first->gameObject().FindChild("LevelMap(Clone)"));
    EXPECT_EQ(game::Energy::Instance->TakeLevelCharge(), 0);
}

TEST(PlayNext, TooLittleEnergyAsksForTheEnergyScreen) {
    PlayWorld w;
    w.t.store.SetString("6", "6");
    w.t.store.SetInt("Energy", 4);
    w.Open(5);
    w.screen()->OnPlayNextClick();
    EXPECT_TRUE(w.t.log.Contains("体力不足"));
    EXPECT_TRUE(w.ui().IsOpen("EnergyUI") || w.t.ErrorsContaining("EnergyUI") > 0);
}

TEST(LevelScreenLayouts, TheTabletScreenIsAddressedOnATablet) {
    PlayWorld w(true);
    w.Open(1);
    EXPECT_TRUE(game::LevelUIIPAD::instance);
    EXPECT_FALSE(game::LevelUI::instance);
    EXPECT_TRUE(w.ui().IsOpen("LevelUIIPAD"));
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    w.DragPiece("Puppy1", w.block("Kuai_0_0"));
    w.t.Frames(1);
    EXPECT_TRUE(game::LevelUIIPAD::instance->WinA->activeSelf());
}

}  // namespace

namespace {

TEST(LevelScreenButtons, BackHomeReturnsToTheStageSelectionOfTheLayoutWithTheMenuMusic) {
    for (const bool tablet : {false, true}) {
        PlayWorld w(tablet);
        // The test gives the map object this music but never plays it, so isPlaying at the end
        // shows that going home started it. Level 1 costs no energy, so one press leaves without a
        // question.
        auto music = w.map->gameObject().AddComponent<eng::AudioSource>();
        music->clip = w.t.resources.LoadClip("Audio/MenuMusic");
        w.Open(1);
        const std::string own = tablet ? "LevelUIIPAD" : "LevelUI";
        const std::string stages = tablet ? "StageSelectUIIPAD" : "StageSelectUI";
        w.screen()->backHome->onClick.Invoke();
        EXPECT_FALSE(w.ui().IsOpen(own));
        EXPECT_TRUE(w.ui().IsOpen(stages) || w.t.ErrorsContaining(stages) > 0) << stages;
        EXPECT_TRUE(music->isPlaying());
    }
}

TEST(ExtraTime, OnATabletTheRewardActsOnTheTabletScreen) {
    PlayWorld w(true);
    w.Open(3);
    w.screen()->CountDownTime = 0;
    w.t.Frames(4, 0.25);
    ASSERT_TRUE(w.ui().IsOpen("TimeUI"));
    game::TimeUI::instance->MoreTime();
    EXPECT_EQ(game::LevelUIIPAD::instance->CountDownTime, 180);
}

}  // namespace

namespace {

struct RecordCase {
    const char* what;
    const char* animal;
    std::vector<std::string> pieces;  // the tray in order; empty when the start fails
    const char* error;                // "" when the start goes through
};

class StageRecordPieces : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StageRecordPieces, TheAnimalTextDecidesThePiecesOrStopsTheStart) {
    const auto& c = GetParam();
    PlayWorld w;
    w.stage->gameStageData.list[0].animal = c.animal;
    w.Open(1);
    const auto tray = w.screen()->Temp;
    // A failing row expects an empty list, so this also checks that valid entries before the bad
    // one leave no pieces behind.
    ASSERT_EQ(tray->childCount(), c.pieces.size());
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        EXPECT_EQ(tray->child(i)->name(), c.pieces[i]);
        EXPECT_EQ(tray->child(i)->transform().localScale().x, 2);
        EXPECT_EQ(tray->child(i)->transform().localScale().z, 1);
    }
    const bool fails = *c.error != '\0';
    if (fails) {
        EXPECT_GE(w.t.ErrorsContaining(c.error), 1U);
    }
    EXPECT_EQ(static_cast<bool>(w.screen()->gameObject().FindChild("LevelMap(Clone)")), !fails);
}

// In the first row the numbering runs on across animals: the two Puppy pieces take 0 and 1,
// Kitty*0 takes no number, and Chick gets 2. An animal named twice is an error even when both
// counts are fine; they are not added up.
INSTANTIATE_TEST_SUITE_P(
    Records, StageRecordPieces,
    ::testing::Values(RecordCase{"NumberedAcrossAnimalsAndACountOfZeroMakesNothing",
                                 "Puppy*2,Kitty*0,Chick*1",
                                 {"Puppy0", "Puppy1", "Chick2"},
                                 ""},
                      RecordCase{"ACountThatIsNoWholeNumber", "Puppy*2,Kitty*x", {}, "\"x\""},
                      RecordCase{"TheSameAnimalTwice", "Puppy*1,Puppy*1", {}, "\"Puppy\" twice"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(LevelScreenStart, ALevelWithoutAStageRecordStartsNothing) {
    PlayWorld w;
    w.stage->gameStageData.list.clear();
    w.Open(1);
    EXPECT_GE(w.t.ErrorsContaining("has no stage record"), 1U);
    EXPECT_EQ(w.screen()->Temp->childCount(), 0U);
    EXPECT_FALSE(w.screen()->gameObject().FindChild("LevelMap(Clone)"));
    EXPECT_FALSE(w.screen()->gameObject().FindChild("Guidance(Clone)"));
}

TEST(UndoMode, TwoPressesSpendTwoItemsAndOneDropStillEndsTheMode) {
    PlayWorld w;
    w.t.store.SetInt("Revoke", 3);
    w.Open(3);
    w.DragPiece("Chick0", w.block("Kuai_0_0"));
    w.screen()->PlayAgainOnClick();
    // The second press finds the piece already free and still costs an item, so two presses take 3
    // down to 1. The mode does not nest: one drop closes it.
    w.screen()->PlayAgainOnClick();
    EXPECT_EQ(w.t.store.GetInt("Revoke", 9), 1);
    w.DragPiece("Chick0", w.block("Kuai_1_1"));
    EXPECT_EQ(w.t.store.GetInt("Usedaoju", 1), 0);
    EXPECT_FALSE(w.screen()->AnimalMask->gameObject().activeSelf());
    EXPECT_TRUE(w.collect("Chick0")->iStrrue);
}

TEST(ExtraTime, ASecondTimeOutAsksAgainAndASecondVideoAnswersIt) {
    PlayWorld w;
    w.Open(3);
    for (int round = 0; round < 2; ++round) {
        w.screen()->CountDownTime = 0;
        w.t.Frames(4, 0.25);
        ASSERT_TRUE(w.ui().IsOpen("TimeUI")) << "time-out " << round;
        w.t.Frames(1);
        game::TimeUI::instance->MoreTime();
        EXPECT_FALSE(w.ui().IsOpen("TimeUI"));
        w.t.Frames(4, 0.25);
        // 3:00 in both rounds means that the reward sets the count. Adding 180 to the -1 left by
        // the time-out would show 2:59.
        EXPECT_EQ(TimeLabel(w), "3:00") << "time-out " << round;
    }
}

}  // namespace

// Sounds only decorate a level: broken win and level music files leave the level opening (and
// opening again) as before, each file named once in the log.
TEST(LevelSounds, BrokenSoundFilesAreLoggedOnceAndTheLevelStillOpens) {
    PlayWorld w;
    const std::string junk = "these bytes are no sound";
    w.t.resources.Mount("broken sounds", {{"Audio/Win.wav", {junk.begin(), junk.end()}},
                                          {"Audio/LevelMusic.mp3", {junk.begin(), junk.end()}}});
    for (int round = 0; round < 2; ++round) {
        w.Open(3);
        ASSERT_TRUE(w.screen());
        EXPECT_TRUE(w.board());
        EXPECT_FALSE(w.audio.Played("LevelMusic"));
        // Closing the screens makes the second round open the level anew, so the counts of one
        // below cover two openings.
        w.ui().CloseAll();
        w.t.Frames(2);
    }
    EXPECT_EQ(w.t.ErrorsContaining("broken sounds:Audio/Win.wav"), 1u);
    EXPECT_EQ(w.t.ErrorsContaining("broken sounds:Audio/LevelMusic.mp3"), 1u);
}

namespace {

// Readying a level decodes the pictures of the screen it opens with as well as its own: the
// level screen's, the board's and, on a tutorial level, the tutorial's.
struct ReadiedScreenCase {
    bool tablet;
    int level;
    bool tutorial;
};

class ReadiedScreen : public ::testing::TestWithParam<ReadiedScreenCase> {};

TEST_P(ReadiedScreen, PicturesOfTheScreensTheLevelOpensWithAreDecodedAhead) {
    const auto c = GetParam();
    PlayWorld w(c.tablet);
    w.map->PrepareLevel(c.level);
    auto& resources = w.t.resources;
    // PrepareLevel starts the decoding, which must be finished before pixels are asked for.
    // Loading a sprite does not decode it by itself, as the Logo check shows, so pixelsHeld tells
    // what was prepared.
    resources.WaitForPrefetch();
    for (const char* path : {"Texture/UI/IconUndo", "Texture/UI/IconTimer", "Texture/UI/Panel"}) {
        EXPECT_TRUE(resources.LoadSprite(path)->pixelsHeld()) << path;
    }
    EXPECT_EQ(resources.LoadSprite("Texture/UI/Hand")->pixelsHeld(), c.tutorial);
    // Pictures no screen of the level names stay as they were.
    EXPECT_FALSE(resources.LoadSprite("Texture/UI/Logo")->pixelsHeld());
    EXPECT_EQ(w.t.ErrorsContaining(""), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReadiedScreen,
                         ::testing::Values(ReadiedScreenCase{false, 1, true},
                                           ReadiedScreenCase{false, 5, false},
                                           ReadiedScreenCase{true, 2, true}));

TEST(ReadiedScreen, PicturesInFindsEveryPictureNamedOnceWhereverItIs) {
    // The tree holds the awkward cases: a picture named twice, one inside an array next to null
    // and a number, and a text starting with "Textures/", which only resembles the "Texture/" of a
    // picture path. Nodes without a name or children must be walked too.
    const auto root = eng::Json::parse(R"({
        "name": "Screen",
        "components": [{"type": "Image", "sprite": "Texture/UI/Panel"}],
        "children": [
            {"components": [{"type": "Image", "sprite": "Texture/UI/Panel"},
                            {"type": "Button", "states": ["Texture/UI/Pill", null, 3]}]},
            {"components": [{"type": "Text", "text": "Textures/not a picture"}]}
        ]
    })");
    EXPECT_EQ(game::MapManager::PicturesIn(root),
              (std::vector<std::string>{"Texture/UI/Panel", "Texture/UI/Pill"}));
}

}  // namespace
