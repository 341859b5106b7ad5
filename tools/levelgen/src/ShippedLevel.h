#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelgen/src/LayoutFile.h"
#include "tools/levelgen/src/SolverNames.h"
#include "tools/levelgen/src/StageTable.h"

namespace levelgen {

struct ShippedPiece {
    std::string animal;
    PieceShape shape;
};

struct ShippedElement {
    LayoutElement element;
    GridCell cell;  // on the 96-unit grid around "Background"
};

// A level as the game will see it, read back from a resources folder: its layout, its stage
// record and the templates of its pieces.
struct ShippedLevel {
    int number = 0;
    std::filesystem::path layoutFile;  // relative to the resources folder
    LayoutElement background;
    std::vector<ShippedElement> blocks;
    std::vector<ShippedElement> obstacles;
    StageRecord record;
    std::vector<ShippedPiece> pieces;  // in tray order
    Board board;                       // blocks that no obstacle lies on

    // Throws std::runtime_error with a message that names the file and the element.
    static ShippedLevel Load(const std::filesystem::path& root, int number,
                             const std::vector<StageRecord>& records);
    // Reads the Stage table of a resources folder.
    static std::vector<StageRecord> LoadRecords(const std::filesystem::path& root);
    // Reads one piece template; throws naming the file.
    static PieceShape LoadPiece(const std::filesystem::path& root, const std::string& animal);

    std::filesystem::path Folder() const { return layoutFile.parent_path(); }
};

}  // namespace levelgen
