#pragma once

#include <string>
#include <string_view>

#include "game/content/MapManager.h"

namespace eng {
class GameObject;
}

namespace game {

// Object names and name parts the board, the pieces and the level screen find each other by.
struct PlayNames {
    static constexpr const char* kBoard = "LevelMap(Clone)";
    static constexpr const char* kGuidance = "Guidance(Clone)";
    static constexpr const char* kBoardTemplate = MapManager::kBoardTemplate;
    static constexpr const char* kGuidanceTemplate = MapManager::kGuidanceTemplate;
    static constexpr const char* kAnimalTemplates = MapManager::kAnimalTemplates;
    static constexpr const char* kAnimal = "Animale";
    static constexpr const char* kFaceCell = "Image";

    static bool Contains(std::string_view name, std::string_view part) {
        return name.find(part) != std::string_view::npos;
    }
    static bool IsBlock(std::string_view name) { return Contains(name, "Kuai"); }
    static bool IsCell(std::string_view name) { return Contains(name, "Imag"); }
    // A child of the board that is neither a block nor an obstacle: a piece.
    static bool IsBoardPiece(std::string_view name) {
        return !Contains(name, "Kua") && !Contains(name, "Ca");
    }
    static bool HasTutorial(int level) { return MapManager::HasTutorial(level); }
};

}  // namespace game
