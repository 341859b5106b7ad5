// What the game's start does with its progress file when something is wrong with it: only real
// damage may cost the progress, and even then the damaged file is kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FaultVfs.h"
#include "RawDatabase.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreError.h"
#include "engine/store/StoreOpening.h"

namespace {

using ::testing::HasSubstr;
using Fault = FaultVfs::Fault;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads up to the end of the file, zero bytes included. A file that cannot be opened gives an
    // empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A player some way into the game, saved and closed in order.
void SaveProgress(const fs::path& file) {
    // The store closes when the function returns, so the progress is complete in the file before a
    // test spoils it.
    eng::SqliteStore store(file);
    store.SetInt("Adult", 1);
    store.SetInt("Energy", 17);
    store.SetString("Win1", "1");
    store.SetString("2", "2");
}

// The defaults differ from the saved values, so a missing key fails the check. Pass false for
// withEnergy when the 'Energy' row was made unreadable on purpose.
void ExpectProgress(const eng::KeyValueStore& store, bool withEnergy = true) {
    EXPECT_EQ(store.GetInt("Adult", -1), 1);
    EXPECT_EQ(store.GetString("Win1"), "1");
    EXPECT_EQ(store.GetString("2"), "2");
    if (withEnergy) {
        EXPECT_EQ(store.GetInt("Energy", 30), 17);
    }
}

// What the start finds and what it must leave behind.
enum class Start { Stops, StartsAfresh, StartsWithProgress };
// MovedAside also makes the test plant an earlier copy under the first name, so the damaged file
// is expected under the second.
enum class FileAfter { Unchanged, MovedAside };

// One row of the table: how to spoil a good save, whether the start goes on and with what, what
// becomes of the file, and a piece of the log message.
struct StartupFault {
    std::string name;
    // Turns the saved progress into the state the start meets; returns what holds the fault
    // for as long as the start runs (a lock, a failing disk), if anything.
    std::function<std::shared_ptr<void>(const fs::path&)> spoil;
    Start start;
    FileAfter after;
    std::string logged;  // part of the message the start leaves

    friend void PrintTo(const StartupFault& row, std::ostream* out) { *out << row.name; }
};

std::shared_ptr<void> Nothing(const fs::path&) {
    return nullptr;
}

std::function<std::shared_ptr<void>(const fs::path&)> DiskWith(Fault fault) {
    // The disk is built when the test calls the function, not when the table is filled, so a fault
    // is in force only during its own case. The shared_ptr<void> still destroys it as a FaultVfs.
    return [fault](const fs::path&) {
        return std::make_shared<FaultVfs>(fault);
    };
}

std::shared_ptr<void> LockedByAnotherProgram(const fs::path& file) {
    auto other = std::make_shared<RawDatabase>(file);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode, set
    // before the transaction starts, keeps them out entirely. The lock lasts as long as the
    // returned connection.
    other->Execute("PRAGMA locking_mode = EXCLUSIVE");
    other->Execute("BEGIN EXCLUSIVE");
    return other;
}

std::shared_ptr<void> Garbage(const fs::path& file) {
    WriteBytes(file, "Energy=30\nRevoke=5\n");
    return nullptr;
}

std::shared_ptr<void> EnergyStoredAsText(const fs::path& file) {
    // The row still says integer but holds text. The file itself is sound, so the start must skip
    // this row and keep the rest.
    RawDatabase(file).Execute("UPDATE entries SET value = '12' WHERE key = 'Energy'");
    return nullptr;
}

std::vector<StartupFault> StartupFaults() {
    return {
        {"Healthy", Nothing, Start::StartsWithProgress, FileAfter::Unchanged, ""},
        {"DiskFull", DiskWith(Fault::DiskFull), Start::Stops, FileAfter::Unchanged,
         "the game stops and leaves the file as it is"},
        {"ReadOnlyFolder", DiskWith(Fault::ReadOnly), Start::Stops, FileAfter::Unchanged,
         "the game stops and leaves the file as it is"},
        {"ReadError", DiskWith(Fault::ReadError), Start::Stops, FileAfter::Unchanged,
         "disk I/O error"},
        {"LockedByAnotherProgram", LockedByAnotherProgram, Start::Stops, FileAfter::Unchanged,
         "database is locked"},
        {"NotADatabase", Garbage, Start::StartsAfresh, FileAfter::MovedAside,
         "file is not a database; it was moved to "},
        {"OddRow", EnergyStoredAsText, Start::StartsWithProgress, FileAfter::Unchanged,
         "key 'Energy' holds a value of unknown kind; it is skipped and reads as missing"},
    };
}

class StoreStartup : public ::testing::TestWithParam<StartupFault> {};

// Saves good progress, spoils it, runs the start, then lifts the fault and looks at what is left.
// An exception is right only for rows marked Stops, and a returned store only for the others.
TEST_P(StoreStartup, OnlyDamageCostsTheProgressAndNothingIsOverwritten) {
    const StartupFault& row = GetParam();
    const TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    SaveProgress(file);
    std::optional<std::string> earlierCopy;
    if (row.after == FileAfter::MovedAside) {
        // A copy set aside by an earlier start must survive this one.
        earlierCopy = "an earlier damaged store";
        WriteBytes(folder.Path() / "prefs.db.damaged", *earlierCopy);
    }
    auto fault = row.spoil(file);
    // Taken after the spoiling, since the start must preserve the file as it finds it, garbage
    // included.
    const std::string before = ReadBytes(file);
    eng::Log log;
    log.SetEcho(false);

    std::unique_ptr<eng::SqliteStore> store;
    try {
        store = eng::OpenStoreOrSetAside(file, log);
        EXPECT_NE(row.start, Start::Stops) << "started although the file could not be used";
    } catch (const eng::StoreError& e) {
        EXPECT_EQ(row.start, Start::Stops) << e.what();
        EXPECT_FALSE(e.IsDamage());
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr("the file is left as it is"));
    }
    // The fault has to last through the opening and end here, because the checks below open and
    // read the file themselves.
    fault.reset();
    if (!row.logged.empty()) {
        EXPECT_TRUE(log.Contains(row.logged))
            << "log: " << (log.Lines().empty() ? "" : log.Lines().back().text);
    }

    switch (row.after) {
        case FileAfter::Unchanged:
            // Closes the store before the file is opened again. For a stopped start the pointer is
            // already null and this does nothing.
            store.reset();
            // Bytes are compared only when the start stopped; a store that opened may write to its
            // file, so there only the values have to match.
            if (row.start == Start::Stops) {
                EXPECT_EQ(ReadBytes(file), before);
            }
            ExpectProgress(eng::SqliteStore(file), row.name != "OddRow");
            EXPECT_FALSE(fs::exists(folder.Path() / "prefs.db.damaged"));
            break;
        case FileAfter::MovedAside: {
            // An ASSERT, not an EXPECT: going on with a null pointer would crash on the next line.
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->All().empty());
            // The name without a number is taken by the earlier copy, so numbering goes on at 2.
            // Both copies must keep their own bytes.
            const fs::path aside = folder.Path() / "prefs.db.damaged-2";
            EXPECT_EQ(ReadBytes(aside), before);
            EXPECT_TRUE(log.Contains(aside.string()));
            EXPECT_EQ(ReadBytes(folder.Path() / "prefs.db.damaged"), *earlierCopy);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreStartup, ::testing::ValuesIn(StartupFaults()),
                         [](const auto& row) { return row.param.name; });

TEST(StoreStartup, ADamagedStoreGoesToTheFirstFreeName) {
    const TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    WriteBytes(file, "not a database at all, and long enough to have a header page");
    // A folder in the way of every name the damaged file could go to.
    fs::create_directories(folder.Path() / "prefs.db.damaged");
    eng::Log log;
    log.SetEcho(false);
    // With the plain name, -2 and -3 taken, the first free name is -4. Folders stand in the way
    // here instead of files, so the search must count anything that exists as taken.
    for (int n = 2; n < 4; ++n) {
        fs::create_directories(folder.Path() / ("prefs.db.damaged-" + std::to_string(n)));
    }
    const auto store = eng::OpenStoreOrSetAside(file, log);
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.db.damaged-4"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "prefs.db.damaged"));
}

}  // namespace
