#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

// Placement of an object relative to its parent: position, rotation about z in degrees, scale.
// World space is screen pixels, y up. A user-interface rectangle derives from this and computes
// its local position from anchors; the virtual accessors below are what both share.
class Transform : public Component {
  public:
    std::string_view TypeName() const override { return "Transform"; }

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }

    // Local space of this object to world space.
    Affine2D LocalToWorld() const;
    // The parent's local space to world space (identity for a scene root).
    Affine2D ParentToWorld() const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation about z, degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    void Rotate(float degrees) { localRotation_ += degrees; }

    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorld().Inverse().Apply(world); }

    // Direct children by name, or "a/b" paths; inactive children included.
    Ref<Transform> Find(std::string_view path) const;
    Ref<Transform> parent() const;
    std::size_t childCount() const;
    Ref<Transform> GetChild(std::size_t index) const;
    void SetParent(const Ref<Transform>& parent, bool keepWorld = true);
    void SetAsLastSibling();
    void SetSiblingIndex(std::size_t index);

    template <class B>
    static void Describe(TypeBuilder<B>& type);

    // Sets local rotation and scale from a world placement expressed in the parent's space.
    void SetFromParentSpace(const Affine2D& inParent);

  private:
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace eng

#include "engine/core/TypeBuilder.h"

namespace eng {

template <class B>
void Transform::Describe(TypeBuilder<B>& type) {
    type.Field("position", &Transform::localPosition_);
    type.Field("rotation", &Transform::localRotation_);
    type.Field("scale", &Transform::localScale_);
}

}  // namespace eng
