/*
 * Checks that level generation is repeatable. The suite generates levels 1 to 3 twice into
 * separate folders, then compares the two results with each other and the first with the content
 * in the repository. A separate test shows that the seed really matters, since a generator that
 * ignored it would pass the other checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "tools/levelgen/src/AnimalCatalog.h"
#include "tools/levelgen/src/ContentGenerator.h"
#include "tools/levelgen/src/FileIo.h"
#include "tools/levelgen/src/LayoutFile.h"
#include "tools/levelgen/src/LevelDesigner.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;

// Paths are relative to the root and use forward slashes, so the sets from two folders can be
// compared directly, and prefixes such as "Config/" match on every platform.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

class Regeneration : public ::testing::Test {
  protected:
    // Runs once for the whole suite because generating is the costly step. The tests share the two
    // folders and must only read them.
    static void SetUpTestSuite() {
        first_ = new TempFolder("first");
        second_ = new TempFolder("second");
        for (TempFolder* folder : {first_, second_}) {
            GenerateOptions options;
            options.out = folder->Path();
            options.levels = {1, 3};
            ContentGenerator::Generate(options, nullptr);
        }
    }
    static void TearDownTestSuite() {
        delete first_;
        delete second_;
    }
    static TempFolder* first_;
    static TempFolder* second_;
};

TempFolder* Regeneration::first_ = nullptr;
TempFolder* Regeneration::second_ = nullptr;

TEST_F(Regeneration, TheSameSeedGivesTheSameBytes) {
    const auto files = FilesUnder(first_->Path());
    ASSERT_EQ(files, FilesUnder(second_->Path()));
    // Guards against two empty or nearly empty folders, which would also be equal.
    ASSERT_GT(files.size(), 100u);
    for (const std::string& file : files) {
        EXPECT_EQ(FileIo::ReadText(first_->Path() / file), FileIo::ReadText(second_->Path() / file))
            << file;
    }
}

// The committed content is what the tool makes with its default seed: whoever changes the tool
// regenerates (scripts/make-content).
TEST_F(Regeneration, TheCommittedContentIsUpToDate) {
    const fs::path shipped = SNUGGLEFILL_RESOURCES;
    // Counts the files really compared, so that the test cannot pass because nearly everything was
    // skipped.
    int compared = 0;
    for (const std::string& file : FilesUnder(first_->Path())) {
        if (file.rfind("Config/", 0) == 0) {
            continue;  // a partial run writes a shorter stage table
        }
        if (const auto mp3 = fs::path(file).replace_extension(".mp3");
            file.ends_with("Music.wav")) {
            // The content script encodes the music and keeps only the MP3.
            EXPECT_TRUE(fs::exists(shipped / mp3)) << mp3.string() << " is not committed";
            continue;
        }
        ASSERT_TRUE(fs::exists(shipped / file)) << file << " is not in the committed content";
        EXPECT_EQ(FileIo::ReadText(first_->Path() / file), FileIo::ReadText(shipped / file))
            << file << " differs from the committed one: run scripts/make-content";
        ++compared;
    }
    EXPECT_GT(compared, 100);
    const auto partial =
        nlohmann::ordered_json::parse(FileIo::ReadText(first_->Path() / "Config/Stage.json"));
    const auto full =
        nlohmann::ordered_json::parse(FileIo::ReadText(shipped / "Config/Stage.json"));
    // The partial run starts at level 1, so its records must equal the first ones of the full
    // table. The rest of the full table has no counterpart here.
    for (std::size_t i = 0; i < partial["list"].size(); ++i) {
        EXPECT_EQ(partial["list"][i], full["list"][i]) << "stage record " << i;
    }
    // These two do not depend on the range of levels, so they are compared whole although the loop
    // above skipped their folder.
    for (const char* config : {"Config/mapConfig.json", "Config/AnimalCollect.json"}) {
        EXPECT_EQ(FileIo::ReadText(first_->Path() / config), FileIo::ReadText(shipped / config))
            << config;
    }
}

TEST(LevelDesigner, TheSeedChangesTheLevels) {
    const LevelDesigner one(1, AnimalCatalog::All());
    const LevelDesigner two(2, AnimalCatalog::All());
    bool differs = false;
    // It is enough that one of the four levels differs, as two seeds may give the same result for
    // a single level.
    for (int level = 3; level <= 6; ++level) {
        differs = differs || LayoutFile::Build(one.Design(level), {}) !=
                                 LayoutFile::Build(two.Design(level), {});
    }
    EXPECT_TRUE(differs);
    // The first designer has already made levels 3 to 6, the new one nothing. Equal results show
    // that a level depends on seed and number, not on what was designed before.
    EXPECT_EQ(LayoutFile::Build(one.Design(5), {}),
              LayoutFile::Build(LevelDesigner(1, AnimalCatalog::All()).Design(5), {}));
}

}  // namespace
}  // namespace levelgen
