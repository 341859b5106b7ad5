/*
 * Derives world placement from local placement on demand. LocalToWorld and ParentToWorld call each
 * other up the parent chain and cache nothing, so a read costs more the deeper the object sits but
 * reflects the latest local values. World setters first convert into the parent's space, and
 * hierarchy calls are handed to the owning object.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Affine2D Transform::ParentToWorld() const {
    // A parent handle that tests empty gives identity, which ends the recursion at a root.
    const Ref<GameObject> p = gameObject().parent();
    return p ? p->transform().LocalToWorld() : Affine2D{};
}

Affine2D Transform::LocalToWorld() const {
    return ParentToWorld() * Affine2D::Compose(localPosition(), localRotation_, localScale_);
}

Vec3 Transform::position() const {
    return LocalToWorld().Apply({0, 0, 0});
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(ParentToWorld().Inverse().Apply(world));
}

float Transform::rotation() const {
    return LocalToWorld().RotationDegrees();
}

void Transform::SetRotation(float worldDegrees) {
    // With the parent at 30 degrees, a world value of 90 stores 60.
    SetLocalRotation(worldDegrees - ParentToWorld().RotationDegrees());
}

Vec2 Transform::lossyScale() const {
    return LocalToWorld().Scale();
}

void Transform::SetFromParentSpace(const Affine2D& inParent) {
    localRotation_ = inParent.RotationDegrees();
    const Vec2 s = inParent.Scale();
    // The 2D matrix yields only x and y scale, so z is kept.
    localScale_ = {s.x, s.y, localScale_.z};
    SetLocalPosition({inParent.tx, inParent.ty, inParent.tz});
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const Ref<GameObject> found = gameObject().FindChild(path);
    return found ? Ref<Transform>(
                       std::static_pointer_cast<Transform>(found->transform().shared_from_this()))
                 : Ref<Transform>{};
}

Ref<Transform> Transform::parent() const {
    const Ref<GameObject> p = gameObject().parent();
    return p ? Ref<Transform>(
                   std::static_pointer_cast<Transform>(p->transform().shared_from_this()))
             : Ref<Transform>{};
}

std::size_t Transform::childCount() const {
    return gameObject().childCount();
}

Ref<Transform> Transform::GetChild(std::size_t index) const {
    return Ref<Transform>(std::static_pointer_cast<Transform>(
        gameObject().child(index)->transform().shared_from_this()));
}

void Transform::SetParent(const Ref<Transform>& newParent, bool keepWorld) {
    // IsSet, not the bool test: a handle to a destroyed parent is passed on rather than read as no
    // parent.
    gameObject().SetParent(newParent.IsSet() ? newParent->gameObjectRef() : Ref<GameObject>{},
                           keepWorld);
}

void Transform::SetAsLastSibling() {
    gameObject().SetAsLastSibling();
}

void Transform::SetSiblingIndex(std::size_t index) {
    gameObject().SetSiblingIndex(index);
}

}  // namespace eng
