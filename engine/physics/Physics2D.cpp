/*
 * Answers ray and point queries by walking the scene afresh each time. Each query collects the
 * participating colliders depth first, bottom to top, then tests them in reverse so the topmost is
 * considered first. That reversed order is what settles ties, both in the sorted list of all hits
 * and in the search for the nearest one. The geometry itself is left to the colliders, which
 * expect a ray direction of unit length, so both ray queries normalise it first.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {

Vec2 UnitDirection(Vec2 direction) {
    const float length = direction.Length();
    // Written as a negated comparison so that a NaN length is refused as well as zero.
    if (!(length > 0)) {
        throw EngineError("ray cast with a zero direction");
    }
    // Direction (3, 4) has length 5 and becomes (0.6, 0.8), so distances count world units, not
    // multiples of the vector passed in.
    return direction * (1 / length);
}

}  // namespace

// Stops at a destroyed or inactive object, which leaves out its whole subtree. Parents are not
// looked at, so the caller must start from an object that is active in the hierarchy.
void Physics2D::Collect(const GameObject& object, std::vector<Ref<BoxCollider2D>>& out) {
    if (object.IsDestroyed() || !object.activeSelf()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<BoxCollider2D*>(component.get());
            collider != nullptr && collider->enabled() && !collider->IsDestroyed()) {
            out.emplace_back(std::static_pointer_cast<BoxCollider2D>(component));
        }
    }
    const std::size_t count = object.childCount();
    for (std::size_t i = 0; i < count; ++i) {
        Collect(*object.child(i), out);
    }
}

std::vector<Ref<BoxCollider2D>> Physics2D::Participants() const {
    std::vector<Ref<BoxCollider2D>> out;
    for (const auto& root : world_.Roots()) {
        Collect(*root, out);
    }
    return out;
}

std::vector<Ref<BoxCollider2D>> Physics2D::CollidersUnder(const GameObject& root) {
    std::vector<Ref<BoxCollider2D>> out;
    Collect(root, out);
    return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction,
                                                float maxDistance) const {
    const Vec2 unit = UnitDirection(direction);
    std::vector<RaycastHit2D> hits;
    const auto colliders = Participants();
    // Walked top to bottom so that a stable sort by distance leaves the topmost first on ties.
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
        if (const auto distance = (*it)->RayEntry(origin, unit, maxDistance)) {
            hits.push_back({*it, *distance, origin + unit * *distance});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction,
                                               float maxDistance) const {
    const Vec2 unit = UnitDirection(direction);
    std::optional<RaycastHit2D> best;
    const auto colliders = Participants();
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
        // The best distance so far becomes the limit for the rest. A box at exactly that distance
        // can still be reported, and the strict comparison below then keeps the earlier, higher
        // one: after a hit at 5, another at 5 is ignored and one at 3 replaces it.
        const float limit = best ? best->distance : maxDistance;
        const auto distance = (*it)->RayEntry(origin, unit, limit);
        if (distance && (!best || *distance < best->distance)) {
            best = RaycastHit2D{*it, *distance, origin + unit * *distance};
        }
    }
    return best;
}

std::vector<Ref<BoxCollider2D>> Physics2D::OverlapPointAll(Vec2 point) const {
    std::vector<Ref<BoxCollider2D>> out;
    const auto colliders = Participants();
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
        if ((*it)->ContainsPoint(point)) {
            out.push_back(*it);
        }
    }
    return out;
}

}  // namespace eng
