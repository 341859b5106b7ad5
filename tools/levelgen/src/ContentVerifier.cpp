/*
 * Reads a resources folder back and gathers the problems it finds in one report instead of
 * stopping at the first. Verify makes a Checker for a single run; its Run goes through the
 * configuration, the animals, the shared pictures and the sounds, then loads the levels one by
 * one, checks their pictures and positions, and lets the solver try their pieces. Helpers add to
 * the shared report when a file fails and return an empty value where the caller needs a result,
 * so the caller skips just the checks that depend on it.
 */
#include "tools/levelgen/src/ContentVerifier.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/levelgen/src/AnimalBody.h"
#include "tools/levelgen/src/FileIo.h"
#include "tools/levelgen/src/LayoutFile.h"
#include "tools/levelgen/src/PieceTemplate.h"
#include "tools/levelgen/src/ShippedLevel.h"
#include "tools/levelgen/src/SolverNames.h"
#include "tools/raster/PngFile.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Holds the state of one verification: the problems so far and the animals already looked at. Both
// only grow, so a second Run on the same object would add to the first report and pass over the
// animals it has seen.
class Checker {
  public:
    explicit Checker(fs::path root) : root_(std::move(root)) {}

    void Problem(const std::string& message) { report_.problems.push_back(message); }

    // An empty result means the problem is already in the report, so callers need not add one. A
    // value that comes back is valid JSON, but it may be of any type.
    std::optional<Json> JsonFile(const std::string& relative) {
        if (!fs::exists(root_ / relative)) {
            Problem(relative + ": missing");
            return std::nullopt;
        }
        try {
            return Json::parse(FileIo::ReadText(root_ / relative));
        } catch (const std::exception& e) {
            Problem(relative + ": " + e.what());
            return std::nullopt;
        }
    }

    // A picture that must exist, optionally of an exact size.
    std::optional<PixelSize> Picture(const std::string& relative, const std::string& what,
                                     std::optional<PixelSize> size = std::nullopt) {
        const auto found = PngFile::ReadSize(root_ / relative);
        if (!found) {
            Problem(relative + ": the picture of " + what + " is missing");
            return std::nullopt;
        }
        // A wrong size is reported, yet the size found is still returned; the result is empty only
        // when no size could be read.
        if (size && (found->width != size->width || found->height != size->height)) {
            Problem(relative + ": the picture of " + what + " is " + std::to_string(found->width) +
                    " × " + std::to_string(found->height) + " pixels, not " +
                    std::to_string(size->width) + " × " + std::to_string(size->height));
        }
        return found;
    }

    void Sound(const std::string& relative) {
        std::ifstream in(root_ / relative, std::ios::binary);
        // 36 bytes reach just past the sample width at offset 34. A shorter file is reported as
        // missing.
        char header[36] = {};
        if (!in.read(header, sizeof header)) {
            Problem(relative + ": the sound is missing");
            return;
        }
        // These offsets hold for a "fmt " chunk placed directly after "WAVE": 20 and 21 are the
        // format tag, low byte first, where 1 means PCM, and the bits per sample begin at 34.
        const bool pcm16 = std::string(header, 4) == "RIFF" &&
                           std::string(header + 8, 4) == "WAVE" && header[20] == 1 &&
                           header[21] == 0 && header[34] == 16;
        if (!pcm16) {
            Problem(relative + ": not a 16-bit PCM WAV file");
        }
    }

    // Shipped music is MP3 (an ID3 tag or an MPEG audio frame first); the generator's own output,
    // before scripts/make-content encodes it, is WAV.
    void Music(const std::string& stem) {
        // The MP3 wins when both files exist. With neither, the WAV check runs and the problem
        // names the .wav file.
        if (!fs::exists(root_ / (stem + ".mp3"))) {
            Sound(stem + ".wav");
            return;
        }
        const std::string relative = stem + ".mp3";
        std::ifstream in(root_ / relative, std::ios::binary);
        unsigned char header[3] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
            Problem(relative + ": the music is missing");
            return;
        }
        const bool id3 = header[0] == 'I' && header[1] == 'D' && header[2] == '3';
        // A frame begins with 11 set bits: 0xFF and the top three of the next byte, so 0xFB passes
        // because 0xFB & 0xE0 is 0xE0. The bytes have to be unsigned, since 0xFF in a signed char
        // would compare as -1.
        const bool frame = header[0] == 0xFF && (header[1] & 0xE0) == 0xE0;
        if (!id3 && !frame) {
            Problem(relative + ": not an MP3 file");
        }
    }

    // Returns 0 after a failure, with the reason already reported.
    int MaxLevel() {
        const auto doc = JsonFile("Config/LevelConfig.json");
        if (!doc) {
            return 0;
        }
        if (!doc->is_object() || !doc->contains("max_level_num")) {
            Problem("Config/LevelConfig.json: no \"max_level_num\"");
            return 0;
        }
        const Json& value = (*doc)["max_level_num"];
        // The maximum may be stored as 80 or as "80"; both become the same text and go through one
        // parser. That text must be used up to its end, so 80.5 and "80 " are refused, as is a
        // number too large for an int.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        int level = 0;
        const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), level);
        if (error != std::errc() || rest != text.data() + text.size()) {
            Problem("Config/LevelConfig.json: \"max_level_num\" '" + text +
                    "' is not a whole number");
            return 0;
        }
        return level;
    }

    void Animal(const std::string& name) {
        // The collection and the levels can name the same animal many times. The name is stored
        // before the checks, so a broken animal is not examined again either.
        if (!checkedAnimals_.insert(name).second) {
            return;
        }
        const std::string file = "AnimationModel/" + name + ".json";
        const auto doc = JsonFile(file);
        if (!doc) {
            return;
        }
        std::string skeletonPath;
        try {
            const PieceShape shape = PieceTemplate::Read(*doc);
            // The cells are counted from the pivot, so the pivot itself is (0,0). A pivot off
            // centre is reported and the check goes on, while an exception ends it, because the
            // path of the skeleton is then unknown.
            if (!AnimalBody::IsMostCentral(shape.Cells(), GridCell{0, 0})) {
                Problem(file + ": the pivot cell \"Image\" is not the most central cell");
            }
            skeletonPath = PieceTemplate::SkeletonPath(*doc);
        } catch (const std::exception& e) {
            Problem(file + ": " + e.what());
            return;
        }
        const auto skeleton = JsonFile(skeletonPath + ".json");
        if (!skeleton) {
            return;
        }
        // A skeleton without "slots" has nothing to look up. A slot without "sprite" is looked up
        // as ".png", so it shows as a missing picture.
        for (const Json& slot : skeleton->value("slots", Json::array())) {
            const std::string sprite = slot.value("sprite", std::string());
            Picture(sprite + ".png", "slot '" + slot.value("name", std::string()) + "' of " + name);
        }
    }

    void Level(int number, const std::vector<StageRecord>& records) {
        ShippedLevel level;
        try {
            level = ShippedLevel::Load(root_, number, records);
        } catch (const std::exception& e) {
            Problem(e.what());
            return;
        }
        // Counts the levels that could be loaded, with or without problems found later, so it can
        // be lower than the number of levels asked for.
        ++report_.levelsChecked;
        const std::string folder = level.Folder().string();
        const auto background = Picture(folder + "/Background.png", "\"Background\"");
        const PixelSize cell{LayoutFile::kCell, LayoutFile::kCell};
        for (const ShippedElement& block : level.blocks) {
            Picture(folder + "/Frame/" + block.element.name + ".png",
                    "block '" + block.element.name + "'", cell);
            // Without a background there is nothing to measure against, and its absence is already
            // in the report.
            if (background) {
                // Positions are centres, so a block reaches half a cell beyond its distance from
                // the background's centre. With a picture 300 wide and cells of 50, a block 125
                // away reaches 150 and just fits, and one 126 away does not. Measuring from the
                // background makes this work whether the layout's origin is a corner or the
                // centre.
                const double dx = std::abs(block.element.x - level.background.x) + cell.width / 2.0;
                const double dy =
                    std::abs(block.element.y - level.background.y) + cell.height / 2.0;
                if (dx > background->width / 2.0 || dy > background->height / 2.0) {
                    Problem(level.layoutFile.string() + ": element '" + block.element.name +
                            "' lies outside the \"Background\" picture");
                }
            }
        }
        for (const ShippedElement& obstacle : level.obstacles) {
            Picture(folder + "/" + obstacle.element.name + ".png",
                    "obstacle '" + obstacle.element.name + "'", cell);
        }
        // Gets one entry per piece, repeats included, since two pieces of one animal both have to
        // be placed. Animal returns at once for such a repeat.
        std::vector<PieceShape> shapes;
        for (const ShippedPiece& piece : level.pieces) {
            Animal(piece.animal);
            shapes.push_back(piece.shape);
        }
        if (!PuzzleSolver(level.board, shapes).Solve()) {
            Problem(level.layoutFile.string() + ": level " + std::to_string(number) +
                    " cannot be solved with its pieces '" + level.record.animal + "' (" +
                    std::to_string(level.board.FreeCount()) + " free blocks)");
        }
    }

    VerifyReport Run(const std::optional<LevelRange>& range) {
        const int maxLevel = MaxLevel();
        // If the records cannot be loaded this stays empty and the run goes on, so the pictures
        // and sounds are still checked.
        std::vector<StageRecord> records;
        try {
            records = ShippedLevel::LoadRecords(root_);
        } catch (const std::exception& e) {
            Problem(e.what());
        }
        // More records than levels are accepted, but 79 records for 80 levels are a problem. A
        // maximum of 0 is passed over, as that is what a failed read gives.
        if (maxLevel > 0 && static_cast<int>(records.size()) < maxLevel) {
            Problem("Config/Stage.json: " + std::to_string(records.size()) + " records for " +
                    std::to_string(maxLevel) + " levels");
        }
        for (const char* config : {"Config/mapConfig.json", "Config/AnimalCollect.json"}) {
            const auto doc = JsonFile(config);
            if (doc && !doc->is_object()) {
                Problem(std::string(config) + ": not a JSON object");
            }
        }
        if (const auto collection = JsonFile("Config/AnimalCollect.json");
            collection && collection->is_object()) {
            // Covers animals that none of the checked levels uses.
            for (const Json& animal : collection->value("list", Json::array())) {
                Animal(animal.value("name", std::string()));
            }
        }
        Picture("Texture/Unlick/LevelUnfinishedIcon.png", "the locked level icon");
        Picture("Texture/Unlick/Level_Finished_Icon.png", "the open level icon");
        Picture("Texture/Piece/Cell.png", "the piece cell");
        for (const char* music : {"Audio/MenuMusic", "Audio/LevelMusic"}) {
            Music(music);
        }
        for (const char* sound :
             {"Audio/Win.wav", "Audio/Lose.wav", "Audio/Click.wav", "Audio/Snap.wav"}) {
            Sound(sound);
        }
        // A given range replaces the default and is not cut to maxLevel. When MaxLevel gives 0 the
        // default runs from 1 to 0, so the loop checks no level.
        const LevelRange levels = range.value_or(LevelRange{1, maxLevel});
        for (int number = levels.first; number <= levels.last; ++number) {
            Level(number, records);
        }
        return report_;
    }

  private:
    fs::path root_;
    VerifyReport report_;
    std::set<std::string> checkedAnimals_;
};

}  // namespace

VerifyReport ContentVerifier::Verify(const fs::path& root,
                                     const std::optional<LevelRange>& levels) {
    return Checker(root).Run(levels);
}

}  // namespace levelgen
