#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

// A rectangle in its object's local space, centred on the object's origin (its pivot) plus
// `offset`. It follows the object's world placement, rotation and scale included. Queries go
// through Physics2D; a disabled collider, or one on an inactive object, takes no part in them.
class BoxCollider2D : public Component {
  public:
    std::string_view TypeName() const override { return "BoxCollider2D"; }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // World-space tests against the box as placed now. A box with no area (a zero size or a
    // zero scale) contains nothing and is met by no ray.
    //
    // The box is half-open in its own axes: its left and lower edges belong to it, its right
    // and upper edges to whatever lies beyond them. Two boxes laid edge to edge share no point,
    // so a point on the line between two blocks is in exactly one of them.
    bool ContainsPoint(Vec2 world) const;
    // Distance along the ray (direction of unit length) to where it enters the box; 0 when the
    // origin lies inside, or on an edge with the ray going in. Empty when the ray misses or the
    // box lies beyond maxDistance.
    std::optional<float> RayEntry(Vec2 origin, Vec2 unitDirection,
                                  float maxDistance = std::numeric_limits<float>::infinity()) const;

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  private:
    bool ContainsLocal(Vec2 local) const;

    Vec2 size_{1, 1};
    Vec2 offset_;
};

}  // namespace eng

#include "engine/core/TypeBuilder.h"

namespace eng {

template <class B>
void BoxCollider2D::Describe(TypeBuilder<B>& type) {
    type.Field("size", &BoxCollider2D::size_);
    type.Field("offset", &BoxCollider2D::offset_);
}

}  // namespace eng
