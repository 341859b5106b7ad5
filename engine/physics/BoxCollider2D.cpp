#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

namespace {

bool HasArea(Vec2 size, const Affine2D& toWorld) {
    return size.x > 0 && size.y > 0 && toWorld.Determinant() != 0;
}

// Narrows the ray's parameter range [enter, exit] to one slab of the box; false when the range
// becomes empty.
bool ClipSlab(float origin, float direction, float slabMin, float slabMax, float& enter,
              float& exit) {
    if (direction == 0) {
        return origin >= slabMin && origin <= slabMax;
    }
    float near = (slabMin - origin) / direction;
    float far = (slabMax - origin) / direction;
    if (near > far) {
        std::swap(near, far);
    }
    enter = std::max(enter, near);
    exit = std::min(exit, far);
    return enter <= exit;
}

}  // namespace

bool BoxCollider2D::ContainsLocal(Vec2 local) const {
    // Half-open, so that boxes laid edge to edge share no point.
    const float x = local.x - offset_.x;
    const float y = local.y - offset_.y;
    return x >= -size_.x / 2 && x < size_.x / 2 && y >= -size_.y / 2 && y < size_.y / 2;
}

bool BoxCollider2D::ContainsPoint(Vec2 world) const {
    const Affine2D toWorld = transform().LocalToWorld();
    if (!HasArea(size_, toWorld)) {
        return false;
    }
    return ContainsLocal(toWorld.Inverse().Apply({world.x, world.y, 0}).xy());
}

std::optional<float> BoxCollider2D::RayEntry(Vec2 origin, Vec2 unitDirection,
                                             float maxDistance) const {
    const Affine2D toWorld = transform().LocalToWorld();
    if (maxDistance < 0 || !HasArea(size_, toWorld)) {
        return std::nullopt;
    }
    // An affine map keeps the ray parameter, so a distance found in local space is the world
    // distance along the unit direction.
    const Affine2D toLocal = toWorld.Inverse();
    const Vec2 o = toLocal.Apply({origin.x, origin.y, 0}).xy();
    if (ContainsLocal(o)) {
        return 0.0f;
    }
    const Vec2 d = toLocal.ApplyVector(unitDirection);
    float enter = 0;
    float exit = maxDistance;
    const bool hit =
        ClipSlab(o.x, d.x, offset_.x - size_.x / 2, offset_.x + size_.x / 2, enter, exit) &&
        ClipSlab(o.y, d.y, offset_.y - size_.y / 2, offset_.y + size_.y / 2, enter, exit);
    if (!hit) {
        return std::nullopt;
    }
    return enter;
}

}  // namespace eng
