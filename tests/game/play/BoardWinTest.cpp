/*
 * Opens levels in a PlayWorld, brings the board to a win and checks the screen, the sound and the
 * stored keys. Some tests drag the pieces in as a player would; others set iStrrue on the pieces
 * directly, which is all the win check needs. The win is noticed during a frame, so tests run
 * Frames before they look. FullDisk is put under a RetryingStore to show what happens when saving
 * a win fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "PlayWorld.h"
#include "engine/store/RetryingStore.h"
#include "engine/store/StoreError.h"

namespace {

TEST(BoardBuild, BlocksAndObstaclesArePlacedFromTheLayoutRelativeToTheBackground) {
    PlayWorld w;
    w.Open(7);
    const auto board = w.board();
    ASSERT_TRUE(board);
    // Children in build order: the twelve blocks in layout order, then the bush.
    ASSERT_EQ(board->childCount(), 13U);
    EXPECT_EQ(board->child(0)->name(), "Kuai_2_3");
    EXPECT_EQ(board->child(12)->name(), "Ca_Bush_1");
    EXPECT_EQ(game::LevelMap::instance->Oblicertc, 96);
    const auto* bush = w.map->FurnitureList.Find("Ca_Bush_1");
    const auto* background = w.map->FurnitureList.Find("Background");
    const auto local = board->FindChild("Ca_Bush_1")->transform().localPosition();
    // The layout gives both positions in the same space, and the board keeps the difference.
    // Moving the background in the layout must therefore move the expected place as well.
    EXPECT_FLOAT_EQ(local.x, bush->pos_x - background->pos_x);
    EXPECT_FLOAT_EQ(local.y, bush->pos_y - background->pos_y);
    // Compares addresses: the level map has to point at the loaded list itself and not at a copy.
    EXPECT_EQ(game::LevelMap::instance->levelMapData, &w.map->FurnitureList);
    EXPECT_EQ(game::LevelMap::instance->KuaiAll.size(), 4U);
}

// energyAfter is the stored value once the win is handled. rewardLogged is kept apart from it
// because the log line can appear without any change in energy.
struct WinCase {
    const char* what;
    int level;
    bool wonBefore;
    int energyBefore;
    int energyAfter;
    bool rewardLogged;
};

class BoardWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(BoardWin, TheFirstWinStoresTheKeysAndGrantsEnergyFromLevelTwoOn) {
    const auto& c = GetParam();
    PlayWorld w;
    const std::string level = std::to_string(c.level);
    // An earlier win is recognised by this key, so it has to be stored before the level opens and
    // the win is checked.
    if (c.wonBefore) {
        w.t.store.SetString("Win" + level, level);
    }
    w.t.store.SetInt("Energy", c.energyBefore);
    w.Open(c.level);
    // Setting the flag by hand skips the dragging, so the test does not depend on where the pieces
    // fit on each level.
    for (const auto& piece : w.screen()->Temp->children()) {
        piece->GetComponent<game::AnimalCollect>()->iStrrue = true;
    }
    w.t.Frames(1);
    EXPECT_EQ(w.t.store.GetString("Win" + level, ""), level);
    const std::string next = std::to_string(c.level + 1);
    // The key for the next level is its bare number: winning level 2 stores "3" under "3". A
    // replay must not write it, so the fallback "(none)" comes back.
    EXPECT_EQ(w.t.store.GetString(next, "(none)"), c.wonBefore ? "(none)" : next);
    EXPECT_EQ(w.t.store.GetInt("Energy", 30), c.energyAfter);
    EXPECT_EQ(w.t.log.Contains("通关奖励5能量"), c.rewardLogged);
    EXPECT_TRUE(w.screen()->WinA->activeSelf());
    EXPECT_TRUE(w.audio.Played("Win"));
    // The level map switches itself off after the win, which fits with the later frames granting
    // nothing.
    EXPECT_FALSE(game::LevelMap::instance->enabled());
    // Checked once per board: another frame grants nothing more.
    w.t.Frames(3);
    EXPECT_EQ(w.t.store.GetInt("Energy", 30), c.energyAfter);
}

// Level 1 logs the reward but stays at 30. A first win of level 2 goes from 30 to 35, and one that
// starts at 33 still gets the full five, ending at 38. The replay neither logs nor grants. The
// labels become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, BoardWin,
                         ::testing::Values(WinCase{"LevelOneGrantsNothing", 1, false, 30, 30, true},
                                           WinCase{"LevelTwoGrantsFive", 2, false, 30, 35, true},
                                           WinCase{"AboveTheCeilingToo", 5, false, 33, 38, true},
                                           WinCase{"AReplayGrantsNothing", 2, true, 40, 40, false}),
                         [](const auto& param) { return std::string(param.param.what); });

// The disk below the game refuses every write while `full` is set.
class FullDisk final : public eng::KeyValueStore {
  public:
    // Keeps only a reference, so the store below must outlive this object.
    explicit FullDisk(eng::KeyValueStore& below) : below_(below) {}
    bool full = true;

    bool HasKey(const std::string& key) const override { return below_.HasKey(key); }
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const override {
        return below_.GetInt(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const override {
        return below_.GetString(key, fallback);
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        // Checked before passing the write on, so a refused write leaves the store below as it
        // was.
        Check(key);
        below_.SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Check(key);
        below_.SetString(key, value);
    }
    void DeleteAll() override { below_.DeleteAll(); }
    std::map<std::string, Value> All() const override { return below_.All(); }
    // Has no check of its own: a refusal comes from SetInt or SetString when the grouped writes go
    // through this object. DeleteAll is not refused either.
    void WriteTogether(const std::function<void()>& writes) override {
        below_.WriteTogether(writes);
    }

  private:
    void Check(const std::string& key) const {
        if (full) {
            throw eng::StoreError("prefs.db",
                                  "cannot save key '" + key + "': database or disk is full");
        }
    }
    eng::KeyValueStore& below_;
};

TEST(BoardWin, AFirstWinWhoseSaveFailsShowsTheWinAndIsSavedByTheNextWrite) {
    PlayWorld w;
    // Written straight to the store at the bottom, because the full disk above it would refuse.
    w.t.store.SetInt("Energy", 20);
    FullDisk disk(w.t.store);
    eng::RetryingStore store(disk, w.t.log);
    // The game writes to the retrying store, which writes to the disk, which writes to w.t.store.
    // It is provided before Open, so that the level is played with this chain in place.
    w.t.world.Provide<eng::KeyValueStore>(store);
    w.Open(2);
    for (const auto& piece : w.screen()->Temp->children()) {
        piece->GetComponent<game::AnimalCollect>()->iStrrue = true;
    }
    w.t.Frames(3);

    EXPECT_TRUE(w.screen()->WinA->activeSelf());
    // Three frames have run by now, so a count of one also shows that the failure is not reported
    // again on each frame.
    EXPECT_EQ(w.t.ErrorsContaining("database or disk is full"), 1u) << "reported once";
    EXPECT_FALSE(w.t.store.HasKey("Win2"));
    // Read through the retrying store, which answers with the unsaved value, while the store at
    // the bottom still has no Win2.
    EXPECT_EQ(store.GetInt("Energy", 30), 25) << "the game plays on with the reward";

    disk.full = false;
    // An unrelated key is enough: the write that succeeds carries the waiting ones with it. The
    // checks below read from the bottom store, to see what really arrived.
    store.SetInt("Usedaoju", 0);
    EXPECT_EQ(w.t.store.GetString("Win2"), "2");
    EXPECT_EQ(w.t.store.GetString("3"), "3");
    EXPECT_EQ(w.t.store.GetInt("Energy", 30), 25);
}

TEST(BoardWin, APieceCountsOnlyThroughItsPlacedFlag) {
    PlayWorld w;
    w.Open(1);
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    // The undo mode clears the flag of the piece on the board; it still lies there.
    w.screen()->PlayAgainOnClick();
    // Puppy1 is flagged without being dragged, so the missing flag of Puppy0 is the one thing that
    // holds back the win.
    w.collect("Puppy1")->iStrrue = true;
    w.t.Frames(2);
    EXPECT_TRUE(w.OnBoard("Puppy0"));
    EXPECT_FALSE(w.t.store.HasKey("Win1"));
    // Leaving the undo mode gives Puppy0 its flag back, and the next frame finds both set.
    w.screen()->PlayAgainOver();
    w.t.Frames(1);
    EXPECT_TRUE(w.t.store.HasKey("Win1"));
}

TEST(BoardWin, PlayingBothPuppiesInWinsLevelOneAndStopsTheClock) {
    PlayWorld w;
    w.Open(1);
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    w.DragPiece("Puppy1", w.block("Kuai_0_0"));
    w.t.Frames(1);
    ASSERT_TRUE(w.screen()->won());
    const float left = w.screen()->CountDownTime;
    w.t.Frames(120, 0.5);
    // Exact equality is intended: after the win the clock must not lose even a fraction, however
    // many frames pass.
    EXPECT_EQ(w.screen()->CountDownTime, left);
    EXPECT_FALSE(w.ui().IsOpen("TimeUI"));
}

// While the win panel shows, the next level's pictures are decoded, so it opens without waiting.
TEST(BoardWin, AWinQueuesTheNextLevelsPicturesForDecoding) {
    PlayWorld w;
    w.Open(1);
    w.DragPiece("Puppy0", w.block("Kuai_0_1"));
    w.DragPiece("Puppy1", w.block("Kuai_0_0"));
    w.t.Frames(1);
    ASSERT_TRUE(w.screen()->won());
    auto& resources = w.t.resources;
    const auto next = resources.PicturesUnder("Texture/MapLevel/2");
    // Without this, an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(next.empty());
    // Decoding may still be running, so the test waits before asking whether the pixels are held.
    resources.WaitForPrefetch();
    for (const auto& path : next) {
        EXPECT_TRUE(resources.LoadSprite(path)->pixelsHeld()) << path;
    }
    // Level 2 brings a kitten: its pictures are decoded ahead as well.
    const auto kitten = resources.PicturesUnder("AnimationModel/Kitty");
    ASSERT_FALSE(kitten.empty());
    for (const auto& path : kitten) {
        EXPECT_TRUE(resources.LoadSprite(path)->pixelsHeld()) << path;
    }
}

TEST(BoardWin, ATrayWithoutPiecesIsWonAtTheBoardsFirstFrame) {
    PlayWorld w;
    // Changed before Open, since the tray is built from this text. The count after the star is
    // zero, so no piece is made.
    w.stage->gameStageData.list[0].animal = "Puppy*0";
    w.Open(1);
    EXPECT_EQ(game::LevelMap::instance->KuaiAll.size(), 0U);
    // No Frames call comes between Open and this check, so the win has to be found while the level
    // opens.
    EXPECT_TRUE(w.t.store.HasKey("Win1"));
    EXPECT_TRUE(w.screen()->won());
}

}  // namespace
