#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RawDatabase.h"
#include "TempFolder.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreError.h"

namespace {

using eng::SqliteStore;
using eng::StoreError;
using Value = eng::KeyValueStore::Value;
namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
  protected:
    // Only names the file and does not create it. The fixture, and with it the folder, is new for
    // each test, so no test meets another's data.
    fs::path File() const { return folder_.Path() / "settings.db"; }

    // Copies the database file alone, without its log: what a checkpoint has folded in so far.
    std::map<std::string, Value> ValuesInMainFile() const {
        // The copy needs a folder of its own: SQLite looks for a log beside the database under a
        // matching name, and finding none here it can read only what the main file holds.
        const fs::path copy = folder_.Path() / "copy" / "settings.db";
        fs::create_directories(copy.parent_path());
        fs::copy_file(File(), copy, fs::copy_options::overwrite_existing);
        // The unnamed store closes at the end of this statement, before its folder is removed.
        std::map<std::string, Value> values = SqliteStore(copy).All();
        fs::remove_all(copy.parent_path());
        return values;
    }

  private:
    TempFolder folder_;
};

TEST_F(SqliteStoreTest, ReopeningGivesBackEveryValueWithItsType) {
    const std::map<std::string, Value> expected = {
        {"Energy", 27},
        {"Adult", -1},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"1", "1"},
        {"Win1", "1"},
        {"能量", "体力 🐼"},
        {"'; DROP TABLE entries; --", "x' OR '1'='1"},
        {"was text", 4},
        {"was int", "4"},
    };
    {
        SqliteStore store(File());
        // Two keys start out with the other type and 'gone' is not written again. A row that
        // outlived DeleteAll would show in the map comparison as an extra key.
        store.SetString("was text", "text");
        store.SetInt("was int", 9);
        store.SetString("gone", "deleted below");
        store.DeleteAll();
        for (const auto& [key, value] : expected) {
            // get_if gives null when the variant holds text, so the type of the expected value
            // picks the setter.
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                store.SetInt(key, *number);
            } else {
                store.SetString(key, std::get<std::string>(value));
            }
        }
    }
    const SqliteStore reopened(File());
    EXPECT_EQ(reopened.All(), expected);
    // 'Energy' holds an integer and 'was int' now holds the text "4": a getter of the wrong type
    // must return the caller's default, not a conversion.
    EXPECT_EQ(reopened.GetString("Energy", "none"), "none");
    EXPECT_EQ(reopened.GetInt("was int", -5), -5);
}

TEST_F(SqliteStoreTest, DeleteAllLastsAcrossAReopen) {
    {
        SqliteStore store(File());
        store.SetInt("Energy", 3);
        store.SetString("Win1", "1");
        store.DeleteAll();
    }
    EXPECT_TRUE(SqliteStore(File()).All().empty());
}

TEST_F(SqliteStoreTest, CreatesTheMissingFoldersOfItsPath) {
    const fs::path nested = File().parent_path() / "a" / "b" / "settings.db";
    {
        SqliteStore store(nested);
        store.SetInt("Energy", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(SqliteStore(nested).GetInt("Energy"), 1);
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(SqliteStoreTest, AnEmptyFileOpensAsAnEmptyStore) {
    // SQLite takes a file of zero length for a new database, which is why this case is expected to
    // open and the text file in BadFiles is not.
    WriteBytes(File(), "");
    SqliteStore store(File());
    EXPECT_TRUE(store.All().empty());
    store.SetInt("Energy", 2);
    EXPECT_EQ(store.GetInt("Energy"), 2);
}

struct BadFile {
    std::string name;
    // Leaves something unusable at the given path.
    std::function<void(const fs::path&)> make;
    std::string problem;
    // Only real damage may cost the progress; anything else leaves the file for a later start.
    bool damage;

    // gtest finds this function by its name and prints the row's name in a failure instead of the
    // raw bytes of the struct.
    friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }
};

// A store with enough long values to spread over many pages, then one page in the middle
// overwritten with noise.
void MakeDamagedDatabase(const fs::path& file) {
    {
        SqliteStore store(file);
        // 200 values of 300 bytes make 60,000 bytes, more than 14 pages of 4096, so the block
        // overwritten below lies well inside the file.
        for (int i = 0; i < 200; ++i) {
            store.SetString("key" + std::to_string(i),
                            std::string(300, static_cast<char>('a' + i % 26)));
        }
    }
    // The store has to be closed first, so that its log is folded in and cannot supply a good copy
    // of the page. Opening for both in and out keeps the content; out alone would truncate the
    // file.
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    // Bytes 20480 to 24575 are replaced. The header at the start of the file stays intact, so the
    // file still passes for a database and the damage has to be found further in.
    stream.seekp(4096 * 5);
    stream << std::string(4096, '\xAB');
}

std::vector<BadFile> BadFiles() {
    return {
        {"TextFile", [](const fs::path& f) { WriteBytes(f, "Energy=30\nRevoke=5\n"); },
         "file is not a database", true},
        {"DamagedPage", MakeDamagedDatabase, "database is damaged", true},
        {"TableOfAnotherShape",
         [](const fs::path& f) { RawDatabase(f).Execute("CREATE TABLE entries (name, data)"); },
         "no such column", false},
        {"FolderInItsPlace", [](const fs::path& f) { fs::create_directories(f); }, "cannot open",
         false},
        {"ParentIsAFile",
         [](const fs::path& f) {
             // fs::remove deletes the folder only while it is empty, which it is here. A plain
             // file then takes its name, so the folder cannot be created.
             fs::remove(f.parent_path());
             WriteBytes(f.parent_path(), "not a folder");
         },
         "cannot create folder", false},
    };
}

class SqliteStoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqliteStoreBadFile, OpeningFailsWithAnErrorNamingTheFile) {
    const TempFolder folder;
    // The extra 'data' level gives the ParentIsAFile case a folder it can replace without touching
    // the TempFolder itself.
    const fs::path file = folder.Path() / "data" / "settings.db";
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    try {
        SqliteStore store(file);
        FAIL() << "opened without an error";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.File(), file);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'" + file.string() + "'"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().problem));
        EXPECT_EQ(error.IsDamage(), GetParam().damage);
    }
}

struct OddRow {
    std::string name;
    std::string tamper;  // SQL run on the file after Energy = 12 and Win1 = "1" were saved
    std::string reason;
};

class SqliteStoreOddRow : public ::testing::TestWithParam<OddRow> {};

// Saves two good rows, alters one through RawDatabase while no store is open, and reopens. The
// untouched 'Win1' shows that one odd row does not cost its neighbours.
TEST_P(SqliteStoreOddRow, IsSkippedAloneAndReadsAsMissing) {
    const TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    {
        SqliteStore store(file);
        store.SetInt("Energy", 12);
        store.SetString("Win1", "1");
    }
    RawDatabase(file).Execute(GetParam().tamper);

    SqliteStore store(file);
    EXPECT_FALSE(store.HasKey("Energy"));
    EXPECT_EQ(store.GetInt("Energy", 30), 30);
    EXPECT_EQ(store.GetString("Win1"), "1");
    EXPECT_THAT(store.DroppedRows(),
                ::testing::ElementsAre("key 'Energy' holds " + GetParam().reason));
    // Writing the key again replaces the odd row.
    store.SetInt("Energy", 13);
    EXPECT_EQ(SqliteStore(file).GetInt("Energy"), 13);
}

// 4294967296 is 2^32, whose low 32 bits are all zero: cut to 32 bits it would pass as a plain 0,
// so the store has to check the range before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Rows, SqliteStoreOddRow,
    ::testing::Values(OddRow{"IntegerStoredAsText",
                             "UPDATE entries SET value = '12' WHERE key = 'Energy'",
                             "a value of unknown kind"},
                      OddRow{"UnknownKind", "UPDATE entries SET kind = 7 WHERE key = 'Energy'",
                             "a value of unknown kind"},
                      OddRow{"IntegerOutOfRange",
                             "UPDATE entries SET value = 4294967296 WHERE key = 'Energy'",
                             "an integer out of range"},
                      OddRow{"NullValue", "UPDATE entries SET value = NULL WHERE key = 'Energy'",
                             "a value of unknown kind"}),
    [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreBadFile, ::testing::ValuesIn(BadFiles()),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(SqliteStoreTest, AWriteTheDatabaseRefusesThrowsAndKeepsTheOldValue) {
    SqliteStore store(File());
    store.SetInt("Energy", 10);
    RawDatabase other(File());
    other.Execute("BEGIN IMMEDIATE");  // holds the write lock past the store's wait

    try {
        store.SetInt("Energy", 11);
        FAIL() << "the write went through";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("key 'Energy'"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(File().string()));
    }
    // The failed write must leave no trace: the same store still answers with 10, and once the
    // lock is released it accepts the write without being reopened.
    EXPECT_EQ(store.GetInt("Energy"), 10);

    other.Execute("ROLLBACK");
    store.SetInt("Energy", 11);
    EXPECT_EQ(SqliteStore(File()).GetInt("Energy"), 11);
}

TEST_F(SqliteStoreTest, WritesStayInTheLogUntilItGrowsPastTheThreshold) {
    // The second argument is the log size past which Maintain folds the log in. Twenty sets stay
    // below 1000 here but exceed the 10 used in the next test.
    SqliteStore store(File(), 1000);
    for (int i = 0; i < 20; ++i) {
        store.SetInt("Energy", i);
    }
    store.Maintain();
    EXPECT_TRUE(ValuesInMainFile().empty());
    EXPECT_EQ(store.GetInt("Energy"), 19);
}

TEST_F(SqliteStoreTest, MaintainFoldsALongLogIntoTheDatabase) {
    SqliteStore store(File(), 10);
    for (int i = 0; i < 20; ++i) {
        store.SetInt("Energy", i);
    }
    EXPECT_TRUE(ValuesInMainFile().empty()) << "no checkpoint may run inside a set";

    store.Maintain();

    EXPECT_EQ(ValuesInMainFile(), (std::map<std::string, Value>{{"Energy", 19}}));
    // The store goes on after the checkpoint, and a second store opened beside it sees the new
    // value.
    store.SetInt("Energy", 20);
    EXPECT_EQ(SqliteStore(File()).GetInt("Energy"), 20);
}

TEST_F(SqliteStoreTest, ClosingFoldsTheWholeLogIntoTheDatabase) {
    {
        SqliteStore store(File());
        store.SetInt("Energy", 7);
        store.SetString("1", "1");
    }
    // SQLite names the log after the database with '-wal' added. It may be gone or left empty
    // after closing; both mean nothing is waiting in it.
    const fs::path log = File().string() + "-wal";
    EXPECT_TRUE(!fs::exists(log) || fs::file_size(log) == 0);
    EXPECT_EQ(ValuesInMainFile(), (std::map<std::string, Value>{{"1", "1"}, {"Energy", 7}}));
}

TEST_F(SqliteStoreTest, TheDatabaseUsesAWriteAheadLog) {
    { SqliteStore(File()).SetInt("Energy", 1); }
    // WAL mode is recorded in the database file itself, so a separate connection can ask for it
    // after the store has closed.
    EXPECT_EQ(RawDatabase(File()).QueryText("PRAGMA journal_mode"), "wal");
}

}  // namespace
