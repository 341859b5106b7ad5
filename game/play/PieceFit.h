#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider2D;
class GameObject;
class World;
}  // namespace eng

namespace game {

class AnimalCollect;

// Where a piece would lie if dropped, and whether it may stay there.
struct Landing {
    // The block the pivot snaps to; empty when there is none to snap to.
    eng::Ref<eng::GameObject> block;
    // The block each cell's centre lies on there, in cell order; empty for a cell on no free
    // block (off the board, on an obstacle, on a placed piece). Empty as a whole without `block`.
    std::vector<eng::Ref<eng::GameObject>> covered;
    // Every cell's centre lies on a free block.
    bool fits = false;
};

// The drop rule, asked the same way by the release, the preview while dragging and a hint: the
// pivot snaps onto the block under the point, and the piece stays only when every cell's centre
// then lies on a free block. Nothing here moves the piece.
class PieceFit {
  public:
    // The block whose box holds the world point. A point on the line between two blocks belongs
    // to exactly one of them (the boxes are half-open).
    static eng::Ref<eng::GameObject> BlockAt(const eng::World& world, eng::Vec2 point);

    // The free block holding a cell centre: a block, and no other enabled collider there (an
    // obstacle or a placed piece's cell). The colliders of `ignore`'s own cells do not count.
    static eng::Ref<eng::GameObject> FreeBlockAt(const eng::World& world, eng::Vec2 centre,
                                                 const eng::GameObject* ignore = nullptr);
    // The same among colliders gathered beforehand.
    static eng::Ref<eng::GameObject> FreeBlockAmong(
        const std::vector<eng::Ref<eng::BoxCollider2D>>& colliders, eng::Vec2 centre,
        const eng::GameObject* ignore = nullptr);

    // The piece snapped onto `block` of its board, turned by `rotation` degrees (its local
    // rotation) and at the board's drag scale.
    static Landing Onto(const AnimalCollect& piece, const eng::Ref<eng::GameObject>& block,
                        float rotation);
    // The same at the piece's current turn.
    static Landing Onto(const AnimalCollect& piece, const eng::Ref<eng::GameObject>& block);

    // A release of the piece at a world point: onto the block under it, if any.
    static Landing At(const AnimalCollect& piece, eng::Vec2 point);

    // The scale a piece has on the board: a cell covers one block.
    static float DragScale();
};

}  // namespace game
