/*
 * Draws one large picture to look over the game's art and levels: a grid of the animals, then one
 * solved level per chapter. It works from the written resource files under a root folder, not from
 * the designs in code. AnimalPicture puts an animal together from its skeleton and sprites;
 * SolvedLevel lays out a level's tiles and obstacles, asks PuzzleSolver for a solution and places
 * the animal pictures by it; Make arranges the results with labels. Layout data has y pointing up
 * and images have y pointing down, so positions are flipped just before drawing.
 */
#include "tools/levelgen/src/ContactSheet.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/levelgen/src/ChapterTheme.h"
#include "tools/levelgen/src/FileIo.h"
#include "tools/levelgen/src/Palette.h"
#include "tools/levelgen/src/PixelFont.h"
#include "tools/levelgen/src/Raster.h"
#include "tools/levelgen/src/ShippedLevel.h"
#include "tools/levelgen/src/SolverNames.h"
#include "tools/raster/PngFile.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kPixelsPerUnit = 2;

// Malformed text makes the parser throw, which ends the drawing of the whole sheet.
Json ReadJson(const fs::path& file) {
    return Json::parse(FileIo::ReadText(file));
}

struct PiecePicture {
    Image picture;   // the rest pose, 2 pixels per unit
    Vec2 fromPivot;  // drawing centre minus the pivot cell's centre, in piece units
};

// Finds where the drawing sits relative to the cell the piece turns about. The piece's last child
// is taken as the drawing, so the order of the children in the file matters.
PiecePicture LoadPiecePicture(const fs::path& root, const std::string& animal) {
    const Json piece = ReadJson(root / ("AnimationModel/" + animal + ".json"));
    const Json& rect = piece["rect"];
    // The file gives the pivot as a fraction of the size: 0.25 of a width of 200 is 50 units from
    // the left edge. A drawing centred at 100 is then 50 to the right of the pivot.
    const Vec2 pivot{rect["pivot"][0].get<double>() * rect["sizeDelta"][0].get<double>(),
                     rect["pivot"][1].get<double>() * rect["sizeDelta"][1].get<double>()};
    const Json& drawing = piece["children"].back()["rect"];
    const Vec2 centre{drawing["anchoredPosition"][0].get<double>(),
                      drawing["anchoredPosition"][1].get<double>()};
    return {ContactSheet::AnimalPicture(root, animal), centre - pivot};
}

Rgba Backdrop() {
    return Rgba::Hex(0xFDF3E4);
}

void FillRect(Image& image, int x, int y, int w, int h, Rgba colour) {
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            image.Blend(px, py, colour, 1.0f);
        }
    }
}

}  // namespace

Image ContactSheet::AnimalPicture(const fs::path& root, const std::string& animal) {
    const Json skeleton = ReadJson(root / ("AnimationModel/" + animal + "/Skeleton.json"));
    const double width = skeleton["width"].get<double>();
    const double height = skeleton["height"].get<double>();
    std::map<std::string, Vec2> world;
    for (const Json& bone : skeleton["bones"]) {
        const Vec2 at{bone.value("x", 0.0), bone.value("y", 0.0)};
        const std::string parent = bone.value("parent", std::string());
        // A bone's position is relative to its parent, so the parent must come earlier in the
        // list; otherwise world[parent] would insert a default entry and the bone would land in
        // the wrong place.
        world[bone["name"].get<std::string>()] = parent.empty() ? at : world[parent] + at;
    }
    Image out(static_cast<int>(std::lround(width * kPixelsPerUnit)),
              static_cast<int>(std::lround(height * kPixelsPerUnit)));
    // Slots are drawn in file order, later ones over earlier ones.
    for (const Json& slot : skeleton["slots"]) {
        const Image sprite = PngFile::Read(root / (slot["sprite"].get<std::string>() + ".png"));
        const Vec2 centre = world[slot["bone"].get<std::string>()] +
                            Vec2{slot["x"].get<double>(), slot["y"].get<double>()};
        // Moves from an origin in the middle with y up to the top left corner with y down. In a
        // 100 by 100 skeleton, a 20 by 20 slot centred at (10, 20) has left 10 - 10 + 50 = 50 and
        // top 50 - 30 = 20, which is pixel (100, 40).
        const double left = centre.x - slot["width"].get<double>() / 2 + width / 2;
        const double top = height / 2 - (centre.y + slot["height"].get<double>() / 2);
        out.Draw(sprite, static_cast<int>(std::lround(left * kPixelsPerUnit)),
                 static_cast<int>(std::lround(top * kPixelsPerUnit)));
    }
    return out;
}

Image ContactSheet::SolvedLevel(const fs::path& root, int number) {
    const ShippedLevel level = ShippedLevel::Load(root, number, ShippedLevel::LoadRecords(root));
    const fs::path folder = root / level.Folder();
    Image board = PngFile::Read(folder / "Background.png");
    // Added to a layout position, these give picture pixels, with the background's centre in the
    // middle of the image. One layout unit is one pixel.
    const double originX = board.Width() / 2.0 - level.background.x;
    const double originY = board.Height() / 2.0 - level.background.y;
    // Turns an element's centre into the top left corner of its w by h picture, flipping y on the
    // way.
    auto topLeft = [&](const LayoutElement& e, int w, int h) {
        return std::pair{static_cast<int>(std::lround(e.x + originX - w / 2.0)),
                         static_cast<int>(std::lround(board.Height() - (e.y + originY) - h / 2.0))};
    };
    for (const ShippedElement& block : level.blocks) {
        const Image tile = PngFile::Read(folder / "Frame" / (block.element.name + ".png"));
        const auto [x, y] = topLeft(block.element, tile.Width(), tile.Height());
        board.Draw(tile, x, y);
    }
    for (const ShippedElement& obstacle : level.obstacles) {
        const Image picture = PngFile::Read(folder / (obstacle.element.name + ".png"));
        const auto [x, y] = topLeft(obstacle.element, picture.Width(), picture.Height());
        board.Draw(picture, x, y);
    }
    // The shapes keep the order of level.pieces, because the solution is read back by the same
    // index below.
    std::vector<PieceShape> shapes;
    for (const ShippedPiece& piece : level.pieces) {
        shapes.push_back(piece.shape);
    }
    const auto solution = PuzzleSolver(level.board, shapes).Solve();
    if (!solution) {
        throw std::runtime_error(level.layoutFile.string() + ": no solution to draw");
    }
    // Grid cell (0, 0) of the shipped level, in picture pixels with y up.
    const Vec2 cellZero{level.background.x + originX, level.background.y + originY};
    double phaseX = 0;
    double phaseY = 0;
    if (!level.blocks.empty()) {
        // The grid need not be centred on the background. The first block shows the shift from the
        // background's centre to the centre of cell (0, 0): a block at x 130 in column 1, with the
        // background at 10, gives 130 - 10 - 96 = 24. Without blocks the shift stays zero.
        phaseX = level.blocks.front().element.x - level.background.x -
                 level.blocks.front().cell.x * 96.0;
        phaseY = level.blocks.front().element.y - level.background.y -
                 level.blocks.front().cell.y * 96.0;
    }
    std::map<std::string, PiecePicture> pictures;
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const std::string& animal = level.pieces[i].animal;
        // Each animal is loaded once, even when several pieces of the level use it.
        if (pictures.count(animal) == 0) {
            pictures.emplace(animal, LoadPiecePicture(root, animal));
        }
        const PiecePicture& piece = pictures.at(animal);
        const Placement& placed = (*solution)[i];
        // Pieces are shown at scale 2 on the board: one piece unit is two board units.
        const Vec2 pivot =
            cellZero + Vec2{phaseX + placed.pivot.x * 96.0, phaseY + placed.pivot.y * 96.0};
        Vec2 offset = piece.fromPivot * 2.0;
        for (int t = 0; t < placed.turns; ++t) {
            // A clockwise quarter turn with y up: (10, 0), to the right, becomes (0, -10), below.
            // It must match the direction and number of turns given to the picture, or the drawing
            // would leave its cells.
            offset = {offset.y, -offset.x};
        }
        // No scaling is needed: the picture has two pixels per piece unit, and a piece unit is two
        // board units of one pixel each.
        const Image picture = piece.picture.TurnedClockwise(placed.turns);
        const Vec2 centre = pivot + offset;
        board.Draw(
            picture, static_cast<int>(std::lround(centre.x - picture.Width() / 2.0)),
            static_cast<int>(std::lround(board.Height() - centre.y - picture.Height() / 2.0)));
    }
    return board;
}

Image ContactSheet::Make(const fs::path& root) {
    const Json collection = ReadJson(root / "Config/AnimalCollect.json");
    std::vector<std::string> animals;
    for (const Json& animal : collection["list"]) {
        animals.push_back(animal["name"].get<std::string>());
    }
    constexpr int kColumns = 8;
    constexpr int kTileWidth = 300;
    constexpr int kTileHeight = 290;
    constexpr int kHeader = 90;
    constexpr int kBoardHeight = 560;
    // Rounds up, so a part-filled last row gets its space: 32 animals take 4 rows, 33 take 5.
    const int animalRows = (static_cast<int>(animals.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kTileWidth;
    const int levelsTop = kHeader + animalRows * kTileHeight + 70;
    // Leaves room for two rows of four boards, enough for eight chapters; more would need another
    // row here.
    const int height = levelsTop + 2 * (kBoardHeight + 60) + 20;
    Image sheet(width, height);
    FillRect(sheet, 0, 0, width, height, Backdrop());
    PixelFont::Draw(sheet, "SNUGGLEFILL  -  ANIMALS", 30, 28, 5, palette::Shadow);
    for (std::size_t i = 0; i < animals.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const int x = column * kTileWidth;
        const int y = kHeader + row * kTileHeight;
        FillRect(sheet, x + 8, y + 8, kTileWidth - 16, kTileHeight - 16, Rgba::Hex(0xE4F1D4));
        const Image picture = AnimalPicture(root, animals[i]).Shrunk(2);
        // Centred in the tile above the 40 pixels kept for the name, then moved down by 4.
        sheet.Draw(picture, x + (kTileWidth - picture.Width()) / 2,
                   y + (kTileHeight - 40 - picture.Height()) / 2 + 4);
        PixelFont::Draw(sheet, animals[i], x + (kTileWidth - PixelFont::Width(animals[i], 3)) / 2,
                        y + kTileHeight - 38, 3, palette::Shadow);
    }
    PixelFont::Draw(sheet, "ONE LEVEL PER CHAPTER, SOLVED", 30, levelsTop - 50, 5, palette::Shadow);
    const int chapters = static_cast<int>(ChapterTheme::All().size());
    for (int c = 0; c < chapters; ++c) {
        // Level 5 for the first chapter and the last level for the others: 5, 20, 30 and so on up
        // to 80.
        const int level = c * ChapterTheme::kLevelsPerChapter + (c == 0 ? 5 : 10);
        const int x = (c % 4) * (width / 4);
        const int y = levelsTop + (c / 4) * (kBoardHeight + 60);
        // Loads and solves the level from scratch. A level without a solution throws, and then no
        // sheet is made.
        Image board = SolvedLevel(root, level);
        Image shown = board.Shrunk(2);
        sheet.Draw(shown, x + (width / 4 - shown.Width()) / 2,
                   y + (kBoardHeight - shown.Height()) / 2);
        const std::string label = "LEVEL " + std::to_string(level);
        PixelFont::Draw(sheet, label, x + (width / 4 - PixelFont::Width(label, 3)) / 2,
                        y + kBoardHeight + 8, 3, palette::Shadow);
    }
    return sheet;
}

}  // namespace levelgen
