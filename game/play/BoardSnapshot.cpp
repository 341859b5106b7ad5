/*
 * Turns the scene's blocks and pieces into integer grid cells for the solver. Read first fixes a
 * grid from the first block's position and the board's scaled spacing, then checks which blocks
 * are free, and last adds the pieces through one shared lambda. World positions place blocks and
 * covered cells, while a piece's own space gives its shape, so the two are measured in different
 * units.
 */
#include "game/play/BoardSnapshot.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/play/LevelMap.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayNames.h"

namespace game {
namespace {

int Rounded(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

// A local rotation of -90 degrees gives 1, and +90 gives -1, which the double modulo folds to 3,
// as % keeps the sign in C++.
int BoardSnapshot::TurnsOf(const eng::GameObject& piece) {
    const int quarter = Rounded(-piece.transform().localRotation() / 90.0f);
    return ((quarter % 4) + 4) % 4;
}

BoardSnapshot BoardSnapshot::Read(const LevelScreen& screen) {
    BoardSnapshot snapshot;
    const auto boardObject = screen.gameObject().FindChild(PlayNames::kBoard);
    if (!boardObject || !LevelMap::instance) {
        return snapshot;
    }
    std::vector<eng::Ref<eng::GameObject>> blocks;
    for (const auto& child : boardObject->children()) {
        if (PlayNames::IsBlock(child->name())) {
            blocks.push_back(child);
        }
    }
    if (blocks.empty()) {
        return snapshot;
    }
    // The spacing is scaled to world units because the positions it divides are world positions;
    // the first block becomes cell (0, 0).
    const float pitch =
        static_cast<float>(LevelMap::instance->Oblicertc) * boardObject->transform().lossyScale().x;
    const auto origin = blocks.front()->transform().position();
    auto gridOf = [&](eng::Vec3 p) {
        return GridCell{Rounded((p.x - origin.x) / pitch), Rounded((p.y - origin.y) / pitch)};
    };

    const eng::Physics2D physics(screen.world());
    for (const auto& block : blocks) {
        const auto p = block->transform().position();
        const GridCell cell = gridOf(p);
        // Recorded whether or not an obstacle covers the block; only uncovered ones also enter
        // board.free.
        snapshot.blockAt[cell] = block;
        bool obstacle = false;
        for (const auto& collider : physics.OverlapPointAll({p.x, p.y})) {
            const auto& name = collider->gameObject().name();
            // Pieces come and go; only what the level put there stays in the way.
            obstacle = obstacle || (!PlayNames::IsBlock(name) && !PlayNames::IsCell(name));
        }
        if (!obstacle) {
            snapshot.board.free.push_back(cell);
        }
    }

    auto add = [&](const eng::Ref<eng::GameObject>& piece, bool onBoard) {
        std::vector<GridCell> shapeCells;
        std::vector<GridCell> covered;
        for (const auto& child : piece->children()) {
            if (!PlayNames::IsCell(child->name())) {
                continue;
            }
            // In the piece's own space: the template's shape, whatever the current turn.
            const auto local =
                piece->transform().InverseTransformPoint(child->transform().position());
            shapeCells.push_back({Rounded(local.x / kCellUnits), Rounded(local.y / kCellUnits)});
            covered.push_back(gridOf(child->transform().position()));
        }
        // A child without cells is left out before any push, so board.pieces, pieces and turns
        // keep matching indices.
        if (shapeCells.empty()) {
            return;
        }
        HintBoard::Piece entry{PieceShape::FromCells(shapeCells, {0, 0}), std::nullopt};
        if (onBoard) {
            // Sorted, so the covered cells do not depend on the order of the piece's children.
            std::sort(covered.begin(), covered.end());
            entry.placedOn = std::move(covered);
        }
        snapshot.board.pieces.push_back(std::move(entry));
        snapshot.pieces.push_back(piece);
        snapshot.turns.push_back(TurnsOf(piece.Get()));
    };
    if (screen.Temp) {
        for (const auto& piece : screen.Temp->children()) {
            add(piece, false);
        }
    }
    for (const auto& piece : screen.ScanBoard()) {
        add(piece, true);
    }
    return snapshot;
}

}  // namespace game
