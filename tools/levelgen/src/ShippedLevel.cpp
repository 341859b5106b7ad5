/*
 * Reads a level back from its resources folder and checks that its parts fit together. Load parses
 * the layout, finds the background, snaps every other element to a grid around it and derives the
 * board from the uncovered blocks. It then takes the level's stage record and loads a piece
 * template for each animal named there. Errors from the parsers are caught and thrown again with
 * the file's name in front.
 */
#include "tools/levelgen/src/ShippedLevel.h"

#include <cmath>
#include <stdexcept>

#include "tools/levelgen/src/FileIo.h"
#include "tools/levelgen/src/PieceTemplate.h"

namespace levelgen {
namespace {

constexpr double kCell = LayoutFile::kCell;

// The callers pass distances in half cells, so the tolerance is a thousandth of a half cell, or
// 0.048 units.
bool Whole(double v) {
    return std::abs(v - std::round(v)) < 1e-3;
}

}  // namespace

std::vector<StageRecord> ShippedLevel::LoadRecords(const std::filesystem::path& root) {
    const std::filesystem::path file = root / "Config/Stage.json";
    try {
        return StageTable::Parse(FileIo::ReadText(file));
    } catch (const std::exception& e) {
        throw std::runtime_error("Config/Stage.json: " + std::string(e.what()));
    }
}

// A missing file is tested first to get a message that names the animal. JSON errors and broken
// template rules both derive from std::exception and get the same prefix.
PieceShape ShippedLevel::LoadPiece(const std::filesystem::path& root, const std::string& animal) {
    const std::string relative = "AnimationModel/" + animal + ".json";
    if (!std::filesystem::exists(root / relative)) {
        throw std::runtime_error(relative + ": no template for the animal '" + animal + "'");
    }
    try {
        return PieceTemplate::Read(
            nlohmann::ordered_json::parse(FileIo::ReadText(root / relative)));
    } catch (const std::exception& e) {
        throw std::runtime_error(relative + ": " + e.what());
    }
}

// The records come from LoadRecords and are passed in, so one read of the table can serve many
// levels. The level is returned only when every check has passed.
ShippedLevel ShippedLevel::Load(const std::filesystem::path& root, int number,
                                const std::vector<StageRecord>& records) {
    ShippedLevel level;
    level.number = number;
    const std::string n = std::to_string(number);
    level.layoutFile = "Texture/MapLevel/" + n + "/Js" + n + ".json";
    const std::string file = level.layoutFile.string();
    if (!std::filesystem::exists(root / level.layoutFile)) {
        throw std::runtime_error(file + ": the layout file is missing");
    }
    Layout layout;
    try {
        layout = LayoutFile::Parse(FileIo::ReadText(root / level.layoutFile));
    } catch (const LayoutError& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    bool hasBackground = false;
    // The background is found in a pass of its own, because the positions below are relative to it
    // and it may stand anywhere in the list. If there are several, the last one counts.
    for (const LayoutElement& e : layout.elements) {
        if (e.name == "Background") {
            level.background = e;
            hasBackground = true;
        }
    }
    if (!hasBackground) {
        throw std::runtime_error(file + ": no \"Background\" element");
    }
    // Every block and obstacle sits on one 96-unit grid around the background's centre: on
    // whole cells, or on half cells when the board has an even number of rows or columns.
    bool phaseKnown = false;
    double phaseX = 0;
    double phaseY = 0;
    for (const LayoutElement& e : layout.elements) {
        if (e.name == "Background" || e.name == "Frame") {
            continue;
        }
        // The name alone decides the kind, and "Kuai" is tested first, so a name containing both
        // markers is a block.
        const bool isBlock = e.name.find("Kuai") != std::string::npos;
        if (!isBlock && e.name.find("Ca") == std::string::npos) {
            throw std::runtime_error(file + ": element '" + e.name +
                                     "' is an obstacle, but its name does not contain \"Ca\"");
        }
        const double dx = e.x - level.background.x;
        const double dy = e.y - level.background.y;
        if (!Whole(dx / (kCell / 2)) || !Whole(dy / (kCell / 2))) {
            throw std::runtime_error(file + ": element '" + e.name + "' at (" + std::to_string(dx) +
                                     ", " + std::to_string(dy) +
                                     ") from \"Background\" is off the 96-unit grid");
        }
        // The first fmod keeps the sign of dx; adding a cell and taking fmod again brings the
        // offset into [0, 96). For a two-column board with blocks at -48 and 48 both give 48,
        // while columns at -96, 0 and 96 give 0.
        const double px = std::fmod(std::fmod(dx, kCell) + kCell, kCell);
        const double py = std::fmod(std::fmod(dy, kCell) + kCell, kCell);
        // The first block or obstacle fixes the offset and the rest must share it, otherwise
        // whole-cell and half-cell positions could mix on one board.
        if (!phaseKnown) {
            phaseX = px;
            phaseY = py;
            phaseKnown = true;
        } else if (std::abs(px - phaseX) > 1e-3 || std::abs(py - phaseY) > 1e-3) {
            throw std::runtime_error(file + ": element '" + e.name +
                                     "' is off the 96-unit grid of the other elements");
        }
        // Subtracting the shared offset first makes the division come out whole: with an offset of
        // 48, blocks at -48 and 48 become cells -1 and 0.
        const GridCell cell{static_cast<int>(std::lround((dx - phaseX) / kCell)),
                            static_cast<int>(std::lround((dy - phaseY) / kCell))};
        auto& group = isBlock ? level.blocks : level.obstacles;
        // Only elements of the same kind may not overlap. An obstacle on a block is allowed, and
        // it is what takes that block off the board below.
        for (const ShippedElement& other : group) {
            if (other.cell == cell) {
                throw std::runtime_error(file + ": element '" + e.name + "' lies on '" +
                                         other.element.name + "'");
            }
        }
        group.push_back({e, cell});
    }
    if (level.blocks.empty()) {
        throw std::runtime_error(file + ": no block (an element whose name contains \"Kuai\")");
    }
    std::vector<GridCell> free;
    for (const ShippedElement& block : level.blocks) {
        bool covered = false;
        for (const ShippedElement& obstacle : level.obstacles) {
            covered = covered || obstacle.cell == block.cell;
        }
        if (!covered) {
            free.push_back(block.cell);
        }
    }
    level.board = Board(std::move(free));

    // Records are matched by position, level 1 being the first, so the range is checked before the
    // index is computed.
    if (number < 1 || number > static_cast<int>(records.size())) {
        throw std::runtime_error("Config/Stage.json: no record for level " + n);
    }
    level.record = records[static_cast<std::size_t>(number - 1)];
    std::vector<std::pair<std::string, int>> animals;
    try {
        animals = StageTable::SplitAnimals(level.record.animal);
    } catch (const std::exception& e) {
        throw std::runtime_error("Config/Stage.json: record of level " + n + ": " + e.what());
    }
    for (const auto& [animal, count] : animals) {
        // The template is read once per animal and its shape copied for each piece. An animal with
        // a count of 0 adds no piece but still needs a valid template.
        const PieceShape shape = LoadPiece(root, animal);
        for (int i = 0; i < count; ++i) {
            level.pieces.push_back({animal, shape});
        }
    }
    return level;
}

}  // namespace levelgen
