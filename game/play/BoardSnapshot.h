#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/play/HintSolver.h"
#include "game/solver/GridCell.h"

namespace game {

class LevelScreen;

// The level screen's board read onto the solver's grid of one block per cell: which blocks no
// obstacle covers, each piece's shape as its template has it, its current turns and, for a piece
// on the board, the cells it covers.
struct BoardSnapshot {
    // A piece template's cell size, in the piece's own units.
    static constexpr float kCellUnits = 48;

    HintBoard board;
    std::vector<eng::Ref<eng::GameObject>> pieces;  // in the order of board.pieces
    std::vector<int> turns;                         // clockwise quarter turns now, 0..3
    std::map<GridCell, eng::Ref<eng::GameObject>> blockAt;

    // The tray's pieces first, in tray order, then those on the board. Empty without a board.
    static BoardSnapshot Read(const LevelScreen& screen);
    // Clockwise quarter turns of a piece from its template's orientation.
    static int TurnsOf(const eng::GameObject& piece);
};

}  // namespace game
