// Writes that belong together, and saves that fail while the game is being played.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "FaultVfs.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/RetryingStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreError.h"

namespace {

namespace fs = std::filesystem;
using Fault = FaultVfs::Fault;

// The three writes of a first win.
void FirstWinOfLevel2(eng::KeyValueStore& store) {
    store.WriteTogether([&] {
        store.SetString("Win2", "2");
        store.SetString("3", "3");
        // The read belongs to the group too. A missing Energy counts as 30, so an empty store ends
        // at 35 and one holding 20 ends at 25.
        store.SetInt("Energy", store.GetInt("Energy", 30) + 5);
    });
}

TEST(WriteTogether, ARefusedWriteLeavesNoneOfTheGroupOnDiskOrInMemory) {
    const TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    {
        // Must exist before the store, whose connection picks up the default file layer when it
        // opens. The block closes the store first and then restores the real layer, so `reopened`
        // reads the file without it.
        FaultVfs disk(Fault::None);
        eng::SqliteStore store(file);
        store.SetInt("Energy", 20);
        // The disk fills up while the group is written.
        EXPECT_THROW(store.WriteTogether([&] {
            store.SetString("Win2", "2");
            store.SetString("3", "3");
            disk.Set(Fault::DiskFull);
        }),
                     eng::StoreError);
        disk.Set(Fault::None);
        // These two ask the store that is still open; `reopened` below shows what reached the
        // file.
        EXPECT_FALSE(store.HasKey("Win2"));
        EXPECT_FALSE(store.HasKey("3"));
    }
    const eng::SqliteStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("Win2"));
    EXPECT_EQ(reopened.GetInt("Energy"), 20);
}

TEST(WriteTogether, AnExceptionInsideTheGroupUndoesItInEveryStore) {
    const TempFolder folder;
    eng::SqliteStore disk(folder.Path() / "prefs.db");
    eng::MemoryStore memory;
    for (eng::KeyValueStore* store :
         {static_cast<eng::KeyValueStore*>(&disk), static_cast<eng::KeyValueStore*>(&memory)}) {
        store->SetInt("Energy", 20);
        EXPECT_THROW(store->WriteTogether([&] {
            store->SetInt("Energy", 25);
            // The inner group has already ended when the exception comes, yet Win2 must vanish as
            // well: only the end of the outermost group may commit.
            store->WriteTogether([&] { store->SetString("Win2", "2"); });  // joins the outer
            throw std::runtime_error("a step ends halfway");
        }),
                     std::runtime_error);
        EXPECT_EQ(store->GetInt("Energy"), 20);
        EXPECT_FALSE(store->HasKey("Win2"));
        // The undone group must leave the store usable: a new one starts from the restored 20 and
        // reaches 25.
        FirstWinOfLevel2(*store);
        EXPECT_EQ(store->GetInt("Energy"), 25);
        EXPECT_EQ(store->GetString("3"), "3");
    }
    EXPECT_EQ(eng::SqliteStore(folder.Path() / "prefs.db").GetString("Win2"), "2");
}

// A store below that refuses every write while `refusing` is set.
class RefusingStore final : public eng::KeyValueStore {
  public:
    bool refusing = false;
    int attempts = 0;
    eng::MemoryStore values;

    bool HasKey(const std::string& key) const override { return values.HasKey(key); }
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const override {
        return values.GetInt(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const override {
        return values.GetString(key, fallback);
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        Check();
        values.SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Check();
        values.SetString(key, value);
    }
    void DeleteAll() override {
        Check();
        values.DeleteAll();
    }
    std::map<std::string, Value> All() const override { return values.All(); }
    void WriteTogether(const std::function<void()>& writes) override {
        // Counts groups, refused ones included, not single writes. The callback's own sets come
        // back through SetInt and SetString, so Check can still refuse them.
        ++attempts;
        values.WriteTogether(writes);
    }

  private:
    // Called before `values` is touched, so a refused write leaves the old value in place.
    void Check() const {
        if (refusing) {
            throw eng::StoreError("prefs.db", "database or disk is full");
        }
    }
};

// `below` and `log` are fixture members, so they outlive the RetryingStore that each test creates
// locally and that may still write while being destroyed.
class RetryingStoreTest : public ::testing::Test {
  protected:
    RetryingStoreTest() { log.SetEcho(false); }
    RefusingStore below;
    eng::Log log;
};

TEST_F(RetryingStoreTest, AFailedSaveIsLoggedOnceAndThePlayedValuesStay) {
    eng::RetryingStore store(below, log);
    below.refusing = true;
    for (int frame = 0; frame < 100; ++frame) {
        store.SetInt("Energy", frame);
    }
    FirstWinOfLevel2(store);

    // A hundred refused sets and a refused group give one log line between them. The group reads
    // the unsaved 99 and adds 5, hence 104.
    EXPECT_EQ(log.Count("database or disk is full"), 1u);
    EXPECT_EQ(store.GetInt("Energy"), 104);
    EXPECT_EQ(store.GetString("Win2"), "2");
    EXPECT_TRUE(store.HasKey("3"));
    EXPECT_EQ(store.All().size(), 3u);
    EXPECT_FALSE(below.HasKey("Win2"));
    EXPECT_TRUE(store.HasUnsaved());
}

TEST_F(RetryingStoreTest, TheNextWriteSavesEverythingStillUnsaved) {
    eng::RetryingStore store(below, log);
    below.refusing = true;
    FirstWinOfLevel2(store);
    below.refusing = false;

    // A write to an unrelated key is enough to carry the waiting ones down with it.
    store.SetString("StageSelectUILevel", "0");

    EXPECT_FALSE(store.HasUnsaved());
    EXPECT_EQ(below.GetString("Win2"), "2");
    EXPECT_EQ(below.GetString("3"), "3");
    EXPECT_EQ(below.GetInt("Energy"), 35);
    EXPECT_TRUE(log.Contains("progress is saved again"));

    // A second failure later is reported again, once.
    below.refusing = true;
    store.SetInt("Energy", 1);
    store.SetInt("Energy", 2);
    // One line from the first outage and one from this one; the second refused set adds none.
    EXPECT_EQ(log.Count("database or disk is full"), 2u);
}

TEST_F(RetryingStoreTest, AGroupIsOneSaveAndAnUnsavedDeleteAllHidesTheOldValues) {
    below.values.SetString("Win1", "1");
    eng::RetryingStore store(below, log);
    FirstWinOfLevel2(store);
    // Three sets reach the store below as a single group.
    EXPECT_EQ(below.attempts, 1);

    below.refusing = true;
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Win1"));
    // The store below still holds 35, but the pending delete hides it, so the fallback is
    // returned.
    EXPECT_EQ(store.GetInt("Energy", 30), 30);
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(below.HasKey("Win1"));
}

TEST_F(RetryingStoreTest, WhatIsUnsavedAtTheEndGetsALastTry) {
    {
        eng::RetryingStore store(below, log);
        below.refusing = true;
        store.SetInt("Energy", 9);
        // Nothing is written after this, so only the store's destruction at the end of the block
        // can bring the 9 down.
        below.refusing = false;
    }
    EXPECT_EQ(below.GetInt("Energy", 30), 9);
}

TEST(LogCapture, KeepsABoundedTailOfTheLatestLines) {
    eng::Log log(100);
    log.SetEcho(false);
    for (int i = 0; i < 1000; ++i) {
        log.Info("line " + std::to_string(i));
    }
    ASSERT_EQ(log.Lines().size(), 100u);
    EXPECT_EQ(log.Lines().front().text, "line 900");
    EXPECT_EQ(log.Lines().back().text, "line 999");
    EXPECT_EQ(log.DroppedLines(), 900u);
}

}  // namespace
