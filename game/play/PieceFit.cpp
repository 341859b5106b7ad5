/*
 * Works out where a piece would land without moving it. At finds the block under a point among the
 * board's colliders and hands it to Onto, which computes the snapped placement, carries each
 * cell's centre through it and asks FreeBlockAmong whether a free block lies there. The piece must
 * know its board.
 */
#include "game/play/PieceFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/play/AnimalCollect.h"
#include "game/play/LevelMap.h"
#include "game/play/PlayNames.h"

namespace game {
namespace {

constexpr int kCellUnits = 48;

// Starts at the parent, so the ancestor itself does not count as its own part. A null ancestor
// matches nothing.
bool IsPartOf(const eng::GameObject& object, const eng::GameObject* ancestor) {
    if (ancestor == nullptr) {
        return false;
    }
    for (eng::Ref<eng::GameObject> node = object.parent(); node; node = node->parent()) {
        if (node.Raw() == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

float PieceFit::DragScale() {
    // Whole steps only: 96-pixel blocks give 2, 72 give 1.
    return LevelMap::instance ? static_cast<float>(LevelMap::instance->Oblicertc / kCellUnits) : 0;
}

// Obstacles and pieces at the point are passed over, so the block found may be occupied;
// FreeBlockAt is the stricter question.
eng::Ref<eng::GameObject> PieceFit::BlockAt(const eng::World& world, eng::Vec2 point) {
    for (const auto& collider : eng::Physics2D(world).OverlapPointAll(point)) {
        if (PlayNames::IsBlock(collider->gameObject().name())) {
            return collider->gameObjectRef();
        }
    }
    return {};
}

eng::Ref<eng::GameObject> PieceFit::FreeBlockAt(const eng::World& world, eng::Vec2 centre,
                                                const eng::GameObject* ignore) {
    return FreeBlockAmong(eng::Physics2D(world).OverlapPointAll(centre), centre, ignore);
}

eng::Ref<eng::GameObject> PieceFit::FreeBlockAmong(
    const std::vector<eng::Ref<eng::BoxCollider2D>>& colliders, eng::Vec2 centre,
    const eng::GameObject* ignore) {
    eng::Ref<eng::GameObject> block;
    for (const auto& collider : colliders) {
        // Needed because Onto passes every collider of the board, not just those at the point.
        if (!collider->ContainsPoint(centre)) {
            continue;
        }
        const auto& object = collider->gameObject();
        if (IsPartOf(object, ignore)) {
            continue;
        }
        // One other collider here refuses the spot, whatever the order, so the loop cannot stop at
        // the first block.
        if (!PlayNames::IsBlock(object.name())) {
            return {};
        }
        block = collider->gameObjectRef();
    }
    return block;
}

Landing PieceFit::Onto(const AnimalCollect& piece, const eng::Ref<eng::GameObject>& block,
                       float rotation) {
    Landing landing;
    const auto board = piece._board;
    if (!block || !board || block->parent() != board) {
        return landing;
    }
    landing.block = block;
    const float s = DragScale();
    // The piece as a child of the board, its pivot on the block's centre.
    const eng::Affine2D placed =
        board->transform().LocalToWorld() *
        eng::Affine2D::Compose(block->transform().localPosition(), rotation, {s, s, 1});
    // Takes a cell from its present world position into piece space, from where placed carries it
    // to the landing. At scale 2 and no turn, a cell 48 units right of the pivot lands 96 board
    // units right of the block's centre.
    const eng::Affine2D worldToPiece = piece.transform().LocalToWorld().Inverse();
    // Blocks, obstacles and placed pieces all lie on the board: walked once for every cell.
    const auto colliders = eng::Physics2D::CollidersUnder(*board);
    landing.fits = true;
    for (const auto& cell : piece.Such) {
        if (!cell) {
            continue;
        }
        const eng::Vec3 inPiece = worldToPiece.Apply(cell->transform().position());
        const eng::Vec3 there = placed.Apply(inPiece);
        auto free = FreeBlockAmong(colliders, {there.x, there.y}, &piece.gameObject());
        landing.fits = landing.fits && static_cast<bool>(free);
        // Misses are stored too and the loop goes on after one, so covered gets an entry for each
        // live cell.
        landing.covered.push_back(std::move(free));
    }
    return landing;
}

Landing PieceFit::Onto(const AnimalCollect& piece, const eng::Ref<eng::GameObject>& block) {
    return Onto(piece, block, piece.transform().localRotation());
}

Landing PieceFit::At(const AnimalCollect& piece, eng::Vec2 point) {
    if (!piece._board) {
        return {};
    }
    for (const auto& collider : eng::Physics2D::CollidersUnder(*piece._board)) {
        if (PlayNames::IsBlock(collider->gameObject().name()) && collider->ContainsPoint(point)) {
            return Onto(piece, collider->gameObjectRef());
        }
    }
    return {};
}

}  // namespace game
