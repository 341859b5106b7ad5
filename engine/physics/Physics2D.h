#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class GameObject;
class World;

// World-space queries against the box colliders of a world's scene. It holds no state of its
// own: every query walks the scene as it is now, so make one wherever it is needed
// (`Physics2D(world()).Raycast(...)`).
//
// Taking part: enabled colliders on objects that are active in the hierarchy. Disabled
// colliders, inactive subtrees and objects already removed by a destruction are skipped; an
// object whose destruction is still pending (it leaves at the end of the frame) still counts.
//
// Ties: where several colliders are met at the same distance (a ray starting inside several of
// them meets each at 0) the one drawn on top comes first, that is the later one in the scene's
// depth-first order (a child after its parent, a later sibling after an earlier one).
class Physics2D {
  public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit Physics2D(const World& world) : world_(world) {}

    // The first collider met along the ray, or nothing. The direction need not be of unit
    // length, but it must not be zero (an EngineError).
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                        float maxDistance = kUnlimited) const;
    // Every collider met within maxDistance, nearest first (ties as above).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                         float maxDistance = kUnlimited) const;
    // Every collider that contains the point (half-open boxes: see BoxCollider2D), topmost
    // first.
    std::vector<Ref<BoxCollider2D>> OverlapPointAll(Vec2 point) const;

    // The colliders taking part in one subtree, bottom to top: for many queries against one
    // part of the scene, walked once (`root` itself must be active in the hierarchy).
    static std::vector<Ref<BoxCollider2D>> CollidersUnder(const GameObject& root);

  private:
    // The colliders taking part, bottom to top.
    std::vector<Ref<BoxCollider2D>> Participants() const;
    static void Collect(const GameObject& object, std::vector<Ref<BoxCollider2D>>& out);

    const World& world_;
};

}  // namespace eng
