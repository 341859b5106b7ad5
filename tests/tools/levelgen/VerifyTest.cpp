/*
 * Runs ContentVerifier over two kinds of content. The shipped resources must pass, and their 80
 * levels are also loaded one by one to check piece counts, picture sizes and the need for turns.
 * For the failure cases, one folder of levels 1 to 9 is generated for the suite, and each test
 * breaks a private copy of it in one way, by rewriting a JSON file or by touching a picture.
 * ExpectProblem then verifies that copy and looks for a message naming the file and the element.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "tools/levelgen/src/ContentGenerator.h"
#include "tools/levelgen/src/ContentVerifier.h"
#include "tools/levelgen/src/FileIo.h"
#include "tools/levelgen/src/Raster.h"
#include "tools/levelgen/src/ShippedLevel.h"
#include "tools/levelgen/src/SolverNames.h"
#include "tools/raster/PngFile.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string Joined(const VerifyReport& report) {
    std::string all;
    for (const std::string& p : report.problems) {
        all += p + "\n";
    }
    return all;
}

TEST(ShippedContent, PassesVerification) {
    const VerifyReport report = ContentVerifier::Verify(SNUGGLEFILL_RESOURCES);
    EXPECT_TRUE(report.Ok()) << Joined(report);
    // Without the count, a verifier that found no levels at all would pass with no problems.
    EXPECT_EQ(report.levelsChecked, 80);
}

TEST(ShippedContent, FollowsTheDifficultyRamp) {
    const fs::path root = SNUGGLEFILL_RESOURCES;
    const auto records = ShippedLevel::LoadRecords(root);
    ASSERT_EQ(records.size(), 80u);
    std::size_t previousChapterPieces = 0;
    std::size_t chapterPieces = 0;
    for (int number = 1; number <= 80; ++number) {
        const ShippedLevel level = ShippedLevel::Load(root, number, records);
        std::size_t cells = 0;
        std::vector<PieceShape> shapes;
        for (const ShippedPiece& piece : level.pieces) {
            cells += piece.shape.Size();
            shapes.push_back(piece.shape);
        }
        EXPECT_EQ(cells, level.board.FreeCount()) << "level " << number << " is not an exact cover";
        const auto size = PngFile::ReadSize(root / level.Folder() / "Background.png");
        ASSERT_TRUE(size);
        EXPECT_LE(size->width, 10 * 96 + 96) << "level " << number << " is too wide for a phone";
        EXPECT_LE(size->height, 9 * 96 + 96) << "level " << number << " is too tall for a phone";
        // Level 1 is exempt, so it may be solved with the pieces as they come. From level 2 on,
        // the solver must find nothing while turns are off, so at least one piece has to be
        // turned.
        if (number >= 2) {
            EXPECT_FALSE(PuzzleSolver(level.board, shapes, {.allowTurns = false}).Solve())
                << "level " << number << " can be solved without turning a piece";
        }
        chapterPieces += level.pieces.size();
        // Every tenth level closes a chapter: at level 20 the sum over levels 11 to 20 must exceed
        // the sum over 1 to 10, so equal totals fail. The sum then restarts for the next ten.
        if (number % 10 == 0) {
            EXPECT_GT(chapterPieces, previousChapterPieces) << "chapter " << number / 10;
            previousChapterPieces = chapterPieces;
            chapterPieces = 0;
        }
        if (number == 1) {
            EXPECT_EQ(level.pieces.size(), 2u);
            EXPECT_TRUE(level.obstacles.empty());
        }
        if (number > 70) {
            EXPECT_GE(level.pieces.size(), 10u) << "level " << number;
            EXPECT_FALSE(level.obstacles.empty()) << "level " << number;
        }
    }
}

// A small generated resources folder (levels 1 to 9), copied for each case and then broken.
class BrokenContent : public ::testing::Test {
  protected:
    // Generation happens once for the suite, and a test must not change this folder, since the
    // later cases copy it too.
    static void SetUpTestSuite() {
        fixture_ = new TempFolder("verify-fixture");
        GenerateOptions options;
        options.out = fixture_->Path();
        options.levels = {1, 9};
        ContentGenerator::Generate(options, nullptr);
    }
    static void TearDownTestSuite() {
        delete fixture_;
        fixture_ = nullptr;
    }

    void SetUp() override {
        // copy_ already exists as an empty folder here, made with the test object, so the
        // fixture's contents land directly in it and not in a subfolder.
        fs::copy(fixture_->Path(), copy_.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    fs::path Root() const { return copy_.Path(); }
    Json Read(const std::string& relative) const {
        return Json::parse(FileIo::ReadText(Root() / relative));
    }
    void Write(const std::string& relative, const Json& doc) const {
        FileIo::WriteText(Root() / relative, doc.dump(2));
    }
    // The name of the first obstacle of a level.
    std::string FirstObstacle(int level) const {
        const std::string n = std::to_string(level);
        const Json layout = Read("Texture/MapLevel/" + n + "/Js" + n + ".json");
        // ordered_json keeps the keys in file order, so this finds the first obstacle as written,
        // not the first by alphabet.
        for (const auto& [slot, unused] : layout["skins"]["default"].items()) {
            if (slot.rfind("Ca_", 0) == 0) {
                return slot;
            }
        }
        // Empty when the level has no obstacle; callers assert on that before they build a path
        // from it.
        return {};
    }

    // Verification fails with a message that names both the file and the element.
    void ExpectProblem(const std::string& file, const std::string& element) const {
        const VerifyReport report = ContentVerifier::Verify(Root(), LevelRange{1, 9});
        ASSERT_FALSE(report.Ok());
        bool named = false;
        for (const std::string& problem : report.problems) {
            // One message has to hold both names; the file in one and the element in another does
            // not count.
            named = named || (problem.find(file) != std::string::npos &&
                              problem.find(element) != std::string::npos);
        }
        EXPECT_TRUE(named) << "no problem names " << file << " and " << element << ":\n"
                           << Joined(report);
    }

    static TempFolder* fixture_;
    TempFolder copy_{"verify-case"};
};

TempFolder* BrokenContent::fixture_ = nullptr;

// Baseline for the cases below: if the copy failed by itself, a broken case could pass for the
// wrong reason.
TEST_F(BrokenContent, TheUntouchedCopyPasses) {
    const VerifyReport report = ContentVerifier::Verify(Root(), LevelRange{1, 9});
    EXPECT_TRUE(report.Ok()) << Joined(report);
    EXPECT_EQ(report.levelsChecked, 9);
}

TEST_F(BrokenContent, AnObstacleWithoutCaInItsName) {
    const std::string obstacle = FirstObstacle(7);
    ASSERT_FALSE(obstacle.empty());
    Json layout = Read("Texture/MapLevel/7/Js7.json");
    // A key cannot be renamed in place, so the skin is rebuilt slot by slot; ordered_json keeps
    // the slots in their old order, and only the one name changes.
    Json skin;
    for (const auto& [slot, attachments] : layout["skins"]["default"].items()) {
        skin[slot == obstacle ? "Rock_7" : slot] = attachments;
    }
    layout["skins"]["default"] = skin;
    Write("Texture/MapLevel/7/Js7.json", layout);
    ExpectProblem("Texture/MapLevel/7/Js7.json", "Rock_7");
}

TEST_F(BrokenContent, AMissingBlockPicture) {
    fs::remove(Root() / "Texture/MapLevel/3/Frame/Kuai_0_0.png");
    ExpectProblem("Texture/MapLevel/3/Frame/Kuai_0_0.png", "Kuai_0_0");
}

TEST_F(BrokenContent, AMissingObstaclePicture) {
    const std::string obstacle = FirstObstacle(8);
    ASSERT_FALSE(obstacle.empty());
    fs::remove(Root() / ("Texture/MapLevel/8/" + obstacle + ".png"));
    ExpectProblem("Texture/MapLevel/8/" + obstacle + ".png", obstacle);
}

TEST_F(BrokenContent, ABlockPictureOfTheWrongSize) {
    PngFile::Write(Root() / "Texture/MapLevel/4/Frame/Kuai_0_0.png", Image(48, 48));
    // The message must state 96, the side that the 48 x 48 picture misses.
    ExpectProblem("Texture/MapLevel/4/Frame/Kuai_0_0.png", "96");
}

TEST_F(BrokenContent, AnOffGridBlock) {
    Json layout = Read("Texture/MapLevel/5/Js5.json");
    Json& block = layout["skins"]["default"]["Kuai_0_0"]["Kuai_0_0"];
    // Blocks sit 96 apart, so a shift of 10 puts this one between cells.
    block["x"] = block["x"].get<double>() + 10;
    Write("Texture/MapLevel/5/Js5.json", layout);
    ExpectProblem("Texture/MapLevel/5/Js5.json", "Kuai_0_0");
}

TEST_F(BrokenContent, ALayoutWithoutBackground) {
    Json layout = Read("Texture/MapLevel/2/Js2.json");
    layout["skins"]["default"].erase("Background");
    Write("Texture/MapLevel/2/Js2.json", layout);
    ExpectProblem("Texture/MapLevel/2/Js2.json", "Background");
}

TEST_F(BrokenContent, AnUnknownAnimal) {
    Json stage = Read("Config/Stage.json");
    // The list counts from 0, so entry 1 is level 2. Each animal is written as name*count, and an
    // unknown name is reported against the piece file it would need.
    stage["list"][1]["animal"] = "Kitty*1,Unicorn*1";
    Write("Config/Stage.json", stage);
    ExpectProblem("AnimationModel/Unicorn.json", "Unicorn");
}

TEST_F(BrokenContent, AnAnimalEntryWithoutACount) {
    Json stage = Read("Config/Stage.json");
    stage["list"][2]["animal"] = "Chick";
    Write("Config/Stage.json", stage);
    ExpectProblem("Config/Stage.json", "Chick");
}

TEST_F(BrokenContent, MorePiecesThanTheBoardTakes) {
    Json stage = Read("Config/Stage.json");
    // Entry 5 is level 6. With one more piece the level has no solution, and the report names its
    // layout although the edit was in Stage.json.
    stage["list"][5]["animal"] = stage["list"][5]["animal"].get<std::string>() + ",Snake*1";
    Write("Config/Stage.json", stage);
    ExpectProblem("Texture/MapLevel/6/Js6.json", "cannot be solved");
}

TEST_F(BrokenContent, APieceCellWithoutImagInItsName) {
    Json piece = Read("AnimationModel/Puppy.json");
    piece["children"][1]["name"] = "Cell1";
    Write("AnimationModel/Puppy.json", piece);
    ExpectProblem("AnimationModel/Puppy.json", "Cell1");
}

TEST_F(BrokenContent, APieceWhosePivotMissesItsFaceCell) {
    Json piece = Read("AnimationModel/Kitty.json");
    // This breaks the piece only because Kitty's generated pivot is not the middle of its rect.
    piece["rect"]["pivot"] = Json::array({0.5, 0.5});
    Write("AnimationModel/Kitty.json", piece);
    ExpectProblem("AnimationModel/Kitty.json", "pivot");
}

}  // namespace
}  // namespace levelgen
