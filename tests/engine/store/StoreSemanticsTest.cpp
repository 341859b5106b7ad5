// The behaviour every settings store shares, run against the one in memory and the database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "TempFolder.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {

using eng::KeyValueStore;
using Value = KeyValueStore::Value;

// Runs each test below once per store type. The tests see only the KeyValueStore interface, so
// they can state nothing that holds for just one of the two.
template <typename StoreType>
class StoreSemantics : public ::testing::Test {
  protected:
    StoreSemantics() {
        // The branch must be chosen at compile time: only the chosen one is instantiated, so the
        // call without arguments is never compiled for SqliteStore, nor the one with a path for
        // MemoryStore.
        if constexpr (std::is_same_v<StoreType, eng::SqliteStore>) {
            store_ = std::make_unique<eng::SqliteStore>(folder_.Path() / "settings.db");
        } else {
            store_ = std::make_unique<StoreType>();
        }
    }

    KeyValueStore& Store() { return *store_; }

  private:
    // Members are destroyed in reverse order, so the folder must be declared before the store: the
    // database is then closed before its folder is deleted.
    TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

using Stores = ::testing::Types<eng::MemoryStore, eng::SqliteStore>;
class StoreNames {
  public:
    // gtest calls this for each type in the list and puts the result in the test's name, where a
    // bare index would stand otherwise.
    template <typename T>
    static std::string GetName(int /*index*/) {
        return std::is_same_v<T, eng::SqliteStore> ? "Sqlite" : "Memory";
    }
};
TYPED_TEST_SUITE(StoreSemantics, Stores, StoreNames);

TYPED_TEST(StoreSemantics, MissingKeysReadAsTheCallersDefault) {
    // The fixture is a template, so its members are reachable only through 'this->'; a plain
    // Store() would not be looked up in the base class.
    KeyValueStore& store = this->Store();
    EXPECT_FALSE(store.HasKey("Energy"));
    EXPECT_EQ(store.GetInt("Energy"), 0);
    EXPECT_EQ(store.GetInt("Energy", 30), 30);
    EXPECT_EQ(store.GetInt("Adult", -1), -1);
    EXPECT_EQ(store.GetString("ISPLAY"), "");
    EXPECT_EQ(store.GetString("ISPLAY", "NO"), "NO");
    EXPECT_TRUE(store.All().empty());
}

TYPED_TEST(StoreSemantics, AnIntegerAndATextAreNeverReadAsEachOther) {
    KeyValueStore& store = this->Store();
    store.SetInt("Energy", 12);
    // The text looks like a number on purpose: GetInt must not parse it and has to return its
    // default of 7.
    store.SetString("4", "4");

    EXPECT_TRUE(store.HasKey("Energy"));
    EXPECT_EQ(store.GetInt("Energy", 30), 12);
    EXPECT_EQ(store.GetString("Energy", "none"), "none");

    EXPECT_TRUE(store.HasKey("4"));
    EXPECT_EQ(store.GetString("4"), "4");
    EXPECT_EQ(store.GetInt("4", 7), 7);
}

TYPED_TEST(StoreSemantics, EmptyTextIsAValueNotAMissingKey) {
    KeyValueStore& store = this->Store();
    store.SetString("ISPLAY", "");
    // HasKey and a default that differs from "" are both needed, since GetString without a default
    // gives "" for a missing key as well.
    EXPECT_TRUE(store.HasKey("ISPLAY"));
    EXPECT_EQ(store.GetString("ISPLAY", "default"), "");
}

TYPED_TEST(StoreSemantics, SettingAKeyReplacesItsValueAndType) {
    KeyValueStore& store = this->Store();
    store.SetInt("Revoke", 5);
    store.SetInt("Revoke", 8);
    EXPECT_EQ(store.GetInt("Revoke"), 8);

    // Changing the type must replace the entry, not add a second one beside it. The getter of the
    // former type then falls back to its default, and All ends with the single key.
    store.SetString("Revoke", "eight");
    EXPECT_EQ(store.GetString("Revoke"), "eight");
    EXPECT_EQ(store.GetInt("Revoke", -1), -1);

    store.SetInt("Revoke", 3);
    EXPECT_EQ(store.GetInt("Revoke"), 3);
    EXPECT_EQ(store.GetString("Revoke", "none"), "none");
    EXPECT_EQ(store.All(), (std::map<std::string, Value>{{"Revoke", 3}}));
}

TYPED_TEST(StoreSemantics, EveryThirtyTwoBitIntegerRoundTrips) {
    KeyValueStore& store = this->Store();
    const std::vector<std::int32_t> values = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                              std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t value : values) {
        store.SetInt("n", value);
        // The default 42 is not among the tested values, so a lost or rejected integer cannot pass
        // for the right one, not even for 0.
        EXPECT_EQ(store.GetInt("n", 42), value);
    }
}

TYPED_TEST(StoreSemantics, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
    KeyValueStore& store = this->Store();
    store.SetInt("Energy", 3);
    store.SetString("1", "1");
    store.SetString("Win1", "1");

    store.DeleteAll();

    EXPECT_TRUE(store.All().empty());
    EXPECT_FALSE(store.HasKey("1"));
    EXPECT_EQ(store.GetInt("Energy", 30), 30);
    // Writing after the deletion shows that the store is still usable, and All shows that the old
    // keys do not come back with the new one.
    store.SetString("1", "1");
    EXPECT_EQ(store.All(), (std::map<std::string, Value>{{"1", "1"}}));
}

TYPED_TEST(StoreSemantics, AllListsEveryKeyWithItsValueInKeyOrder) {
    KeyValueStore& store = this->Store();
    store.SetString("2", "2");
    store.SetString("10", "10");
    store.SetInt("Energy", 25);
    store.SetString("Win1", "1");

    const std::map<std::string, Value> all = store.All();

    std::vector<std::string> keys;
    for (const auto& [key, value] : all) {
        keys.push_back(key);
    }
    // Order is by bytes, not by number: '1' sorts before '2', so "10" precedes "2", and digits
    // precede capital letters.
    EXPECT_THAT(keys, ::testing::ElementsAre("10", "2", "Energy", "Win1"));
    EXPECT_EQ(all.at("Energy"), Value(25));
    EXPECT_EQ(all.at("10"), Value("10"));
}

TYPED_TEST(StoreSemantics, KeysAndValuesAreKeptByteForByte) {
    KeyValueStore& store = this->Store();
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"能量", "体力 ✓ 🐼"},
        {"", "empty key"},
        {"with space ", " and trailing"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"nul", "the key above is longer"},
        {"line\nbreak", "tab\there"},
    };
    // Every entry is written before the first is read. If keys were cut at the zero byte,
    // "nul\0inside" would become "nul" and be overwritten by the next entry, leaving a wrong value
    // and five keys instead of six.
    for (const auto& [key, value] : entries) {
        store.SetString(key, value);
    }
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(store.GetString(key), value) << "key of " << key.size() << " bytes";
    }
    EXPECT_EQ(store.All().size(), entries.size());
}

TYPED_TEST(StoreSemantics, KeysThatLookLikeSqlAreJustKeys) {
    KeyValueStore& store = this->Store();
    const std::vector<std::string> keys = {
        "'; DROP TABLE entries; --",
        "x' OR '1'='1",
        "Robert'); DELETE FROM entries;--",
        "\"key\"",
        "?1",
    };
    // A bystander: if part of a key or value ran as a DELETE or DROP, this entry would be lost.
    store.SetInt("Energy", 30);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The index at the end makes each value different, so a key that matched another key's row
        // would return the wrong text.
        store.SetString(keys[i], "'); DELETE FROM entries; --" + std::to_string(i));
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetString(keys[i]), "'); DELETE FROM entries; --" + std::to_string(i));
    }
    EXPECT_EQ(store.GetInt("Energy"), 30);
    // Five odd keys and 'Energy' make six; a larger or smaller count would mean that keys were
    // split, merged or deleted.
    EXPECT_EQ(store.All().size(), keys.size() + 1);
}

}  // namespace
