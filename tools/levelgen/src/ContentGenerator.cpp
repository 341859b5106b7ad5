/*
 * Turns the animal catalogue, the chapter themes and a seed into a resources folder, and hands
 * back the level plans it made. Generate goes in a fixed order: the animals, one design after
 * another for the levels, the configuration documents built from those plans and the themes, and
 * last the icons and sounds. The writers share no state but the output folder, so what one step
 * needs from another is passed as an argument. The folder of animals, and the folder of each level
 * that is written, are deleted before they are filled again.
 */
#include "tools/levelgen/src/ContentGenerator.h"

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/levelgen/src/AnimalArtist.h"
#include "tools/levelgen/src/AnimalBody.h"
#include "tools/levelgen/src/AnimalCatalog.h"
#include "tools/levelgen/src/AudioSynth.h"
#include "tools/levelgen/src/ChapterTheme.h"
#include "tools/levelgen/src/FileIo.h"
#include "tools/levelgen/src/IconArtist.h"
#include "tools/levelgen/src/LayoutFile.h"
#include "tools/levelgen/src/LevelArtist.h"
#include "tools/levelgen/src/LevelDesigner.h"
#include "tools/levelgen/src/PieceTemplate.h"
#include "tools/levelgen/src/Polyomino.h"
#include "tools/levelgen/src/StageTable.h"
#include "tools/levelgen/src/WavFile.h"
#include "tools/raster/PngFile.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// ordered_json keeps the keys in the order they were set, so equal content gives equal text, and
// moving an assignment changes the file.
void WriteJson(const fs::path& file, const Json& doc) {
    FileIo::WriteText(file, doc.dump(2) + "\n");
}

// Six digits from the highest down, four bits each: 0xFFC47E gives F at shift 20 and E at shift 0,
// so "#FFC47E". Bits above the lowest 24 are dropped by the mask.
std::string HexColour(Rgba colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::uint32_t v = colour.ToHex();
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += kDigits[(v >> shift) & 0xF];
    }
    return text;
}

void WriteAnimals(const fs::path& out, const std::vector<AnimalDesign>& animals,
                  std::ostream* log) {
    // The skeleton folders and the templates beside them both live here, so an animal taken out of
    // the catalogue leaves nothing behind. This happens whatever the level range is, so the loop
    // has to write the whole catalogue again.
    fs::remove_all(out / "AnimationModel");
    for (std::size_t i = 0; i < animals.size(); ++i) {
        const AnimalArt art = AnimalArtist::Draw(animals[i], static_cast<int>(i));
        const fs::path folder = out / "AnimationModel" / art.entry.name;
        for (const SkeletonSlot& slot : art.slots) {
            PngFile::Write(folder / (slot.name + ".png"), slot.picture);
        }
        WriteJson(folder / "Skeleton.json", art.Skeleton());
        WriteJson(out / "AnimationModel" / (art.entry.name + ".json"), PieceTemplate::Build(art));
    }
    if (log != nullptr) {
        *log << "animals: " << animals.size() << "\n";
    }
}

// Fills one level's folder from its plan. The picture names must match the slot names that
// LayoutFile::Build puts in the layout, which is why blocks go through BlockName and obstacles use
// their own name in both places.
void WriteLevel(const fs::path& out, const LevelPlan& plan, std::uint64_t seed) {
    const ChapterTheme theme = ChapterTheme::ForLevel(plan.number);
    const std::string n = std::to_string(plan.number);
    const fs::path folder = out / "Texture/MapLevel" / n;
    // A new design may have fewer blocks or obstacles than the one written here before, whose
    // pictures would otherwise remain.
    fs::remove_all(folder);
    WriteJson(folder / ("Js" + n + ".json"),
              LayoutFile::Build(plan, LayoutFile::StyleFor(plan.number)));
    PngFile::Write(folder / "Background.png", LevelArtist::Background(plan, theme, seed));
    // Blocks come in two shades, so each shade is encoded once and its bytes are reused. The sum
    // of the coordinates picks one: (0,0) and (1,1) are even and light, (1,0) is odd and dark, so
    // blocks that share a side differ.
    const std::vector<std::uint8_t> light = PngFile::Encode(LevelArtist::Block(theme, true));
    const std::vector<std::uint8_t> dark = PngFile::Encode(LevelArtist::Block(theme, false));
    for (const GridCell block : plan.blocks) {
        FileIo::WriteBytes(folder / "Frame" / (LayoutFile::BlockName(block) + ".png"),
                           (block.x + block.y) % 2 == 0 ? light : dark);
    }
    // Encoded pictures by kind. Obstacles of one kind look alike within a level but need a file
    // under each name, so the picture is drawn for the first and its bytes serve the rest.
    std::map<std::string, std::vector<std::uint8_t>> obstacles;
    for (const PlannedObstacle& obstacle : plan.obstacles) {
        auto found = obstacles.find(obstacle.kind);
        if (found == obstacles.end()) {
            found = obstacles
                        .emplace(obstacle.kind,
                                 PngFile::Encode(LevelArtist::Obstacle(obstacle.kind, theme)))
                        .first;
        }
        FileIo::WriteBytes(folder / (obstacle.name + ".png"), found->second);
    }
}

Json MapConfig() {
    Json chapters = Json::array();
    for (const ChapterTheme& chapter : ChapterTheme::All()) {
        Json c;
        c["chapter"] = chapter.index;
        c["title"] = chapter.title;
        c["name"] = chapter.name;
        c["theme"] = chapter.id;
        // Index 1 gives level 1, and chapter n + 1 begins one level after the lastLevel of chapter
        // n.
        c["firstLevel"] = (chapter.index - 1) * ChapterTheme::kLevelsPerChapter + 1;
        c["lastLevel"] = chapter.index * ChapterTheme::kLevelsPerChapter;
        c["colour"] = HexColour(chapter.ground);
        chapters.push_back(c);
    }
    Json doc;
    doc["levelsPerChapter"] = ChapterTheme::kLevelsPerChapter;
    doc["chapters"] = chapters;
    return doc;
}

Json AnimalCollection(const std::vector<AnimalDesign>& animals) {
    // The level whose title first features each animal.
    std::map<std::string, int> introduced;
    // The level number is found by counting notes across the chapters, so the order of the
    // chapters and of their notes decides it.
    int level = 0;
    for (const ChapterTheme& chapter : ChapterTheme::All()) {
        for (const LevelNote& note : chapter.levels) {
            ++level;
            // try_emplace leaves an existing entry alone: an animal featured at levels 3 and 12
            // keeps 3.
            introduced.try_emplace(note.featured, level);
        }
    }
    Json list = Json::array();
    for (const AnimalDesign& entry : animals) {
        const AnimalBody body = AnimalBody::Of(entry);
        Json a;
        a["name"] = entry.name;
        a["displayName"] = entry.displayName;
        a["cells"] = body.cells.size();
        a["shape"] = Polyomino::Picture(body.cells);
        a["template"] = "AnimationModel/" + entry.name;
        a["colour"] = HexColour(entry.body);
        // 0 stands for an animal that no chapter note features.
        a["firstLevel"] = introduced.count(entry.name) != 0 ? introduced[entry.name] : 0;
        list.push_back(a);
    }
    Json doc;
    doc["list"] = list;
    return doc;
}

// ContentVerifier looks for these same names, so a new sound has to be added there too if it is to
// be checked.
void WriteSounds(const fs::path& out) {
    const int rate = AudioSynth::kSampleRate;
    WavFile::Write(out / "Audio/MenuMusic.wav", AudioSynth::MenuMusic(), rate);
    WavFile::Write(out / "Audio/LevelMusic.wav", AudioSynth::LevelMusic(), rate);
    WavFile::Write(out / "Audio/Win.wav", AudioSynth::Win(), rate);
    WavFile::Write(out / "Audio/Lose.wav", AudioSynth::Lose(), rate);
    WavFile::Write(out / "Audio/Click.wav", AudioSynth::Click(), rate);
    WavFile::Write(out / "Audio/Snap.wav", AudioSynth::Snap(), rate);
}

}  // namespace

std::vector<LevelPlan> ContentGenerator::Generate(const GenerateOptions& options,
                                                  std::ostream* log) {
    // Tested before the first deletion, so a range that reaches too far leaves the folder as it
    // was.
    if (options.levels.last > GenerateOptions::kLevelCount) {
        throw std::invalid_argument("the game has " + std::to_string(GenerateOptions::kLevelCount) +
                                    " levels");
    }
    const fs::path& out = options.out;
    const std::vector<AnimalDesign> animals = AnimalCatalog::All();
    WriteAnimals(out, animals, log);

    const LevelDesigner designer(options.seed, animals);
    std::vector<LevelPlan> plans;
    // Only a full run may clear the folder of all levels. A run for levels 5 to 6 must keep the
    // others, and WriteLevel clears just the folders it fills again.
    if (options.levels.first == 1 && options.levels.last == GenerateOptions::kLevelCount) {
        fs::remove_all(out / "Texture/MapLevel");
    }
    // Starts at 1 whatever the range is, because the stage table is built from the earlier plans
    // as well: for levels 5 to 6, six levels are designed and two are written.
    for (int level = 1; level <= options.levels.last; ++level) {
        plans.push_back(designer.Design(level));
        if (options.levels.Contains(level)) {
            WriteLevel(out, plans.back(), options.seed);
            if (log != nullptr) {
                const LevelPlan& plan = plans.back();
                *log << "level " << level << ": " << plan.columns << "x" << plan.rows << ", "
                     << plan.pieces.size() << " pieces, " << plan.obstacles.size()
                     << " obstacles, solutions " << plan.solutions << "\n";
            }
        }
    }
    WriteJson(out / "Config/Stage.json", StageTable::Build(plans));
    // Equals the number of plans given to the stage table; the verifier reports a maximum that is
    // higher than the number of stage records.
    WriteJson(out / "Config/LevelConfig.json", Json{{"max_level_num", options.levels.last}});
    WriteJson(out / "Config/mapConfig.json", MapConfig());
    WriteJson(out / "Config/AnimalCollect.json", AnimalCollection(animals));

    PngFile::Write(out / "Texture/Piece/Cell.png", IconArtist::Cell());
    PngFile::Write(out / "Texture/Unlick/LevelUnfinishedIcon.png", IconArtist::LockedLevel());
    PngFile::Write(out / "Texture/Unlick/Level_Finished_Icon.png", IconArtist::OpenLevel());
    WriteSounds(out);
    return plans;
}

}  // namespace levelgen
