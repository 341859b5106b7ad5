/*
 * Turns anchors, pivot, anchored position and size delta into rectangles, local positions and
 * screen tests. No rectangle is stored: rect() asks the parent for its own, and so on up the chain
 * until a parent is missing or has no RectTransform. Offsets read from a template wait in the
 * pending fields, and the public accessors settle them before touching the fields they depend on.
 * The private helpers rely on that having happened.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {
namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

// Each offset moves one corner and leaves the opposite one in place, so applying both in turn
// satisfies both. Setters call this before writing; otherwise a waiting offset would be applied
// later, over the new value.
void RectTransform::ResolvePending() const {
    if (pendingOffsetMin_.set) {
        pendingOffsetMin_.set = false;
        ApplyOffsetMin(pendingOffsetMin_.value);
    }
    if (pendingOffsetMax_.set) {
        pendingOffsetMax_.set = false;
        ApplyOffsetMax(pendingOffsetMax_.value);
    }
}

Vec2 RectTransform::anchorMin() const {
    ResolvePending();
    return anchorMin_;
}
Vec2 RectTransform::anchorMax() const {
    ResolvePending();
    return anchorMax_;
}
Vec2 RectTransform::pivot() const {
    ResolvePending();
    return pivot_;
}
Vec2 RectTransform::anchoredPosition() const {
    ResolvePending();
    return anchoredPosition_;
}
Vec2 RectTransform::sizeDelta() const {
    ResolvePending();
    return sizeDelta_;
}

void RectTransform::SetAnchorMin(Vec2 value) {
    ResolvePending();
    anchorMin_ = value;
}
void RectTransform::SetAnchorMax(Vec2 value) {
    ResolvePending();
    anchorMax_ = value;
}
void RectTransform::SetPivot(Vec2 value) {
    ResolvePending();
    pivot_ = value;
}
void RectTransform::SetAnchoredPosition(Vec2 value) {
    ResolvePending();
    anchoredPosition_ = value;
}
void RectTransform::SetSizeDelta(Vec2 value) {
    ResolvePending();
    sizeDelta_ = value;
}

Vec2 RectTransform::offsetMin() const {
    ResolvePending();
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vec2 RectTransform::offsetMax() const {
    ResolvePending();
    return anchoredPosition_ + sizeDelta_ * (Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 value) {
    ResolvePending();
    ApplyOffsetMin(value);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    ResolvePending();
    ApplyOffsetMax(value);
}

void RectTransform::ApplyOffsetMin(Vec2 value) const {
    const Vec2 change = value - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + change * (Vec2{1, 1} - pivot_);
}

// The mirror case: growth is shared by the pivot itself. With position 0, size 100 and pivot 0.25,
// raising the maximum from 75 to 95 gives size 120 and position 5, and the minimum stays at -25.
void RectTransform::ApplyOffsetMax(Vec2 value) const {
    const Vec2 change = value - (anchoredPosition_ + sizeDelta_ * (Vec2{1, 1} - pivot_));
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + change * pivot_;
}

// With the zero rectangle returned here the anchors' span is zero, so the size equals the size
// delta.
Rect RectTransform::parentRect() const {
    const Ref<GameObject> parent = gameObject().parent();
    if (!parent) {
        return {};
    }
    const auto* parentRect = dynamic_cast<const RectTransform*>(&parent->transform());
    return parentRect != nullptr ? parentRect->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    ResolvePending();
    // A parent 800 wide, anchors 0 and 1 and a size delta of -20 give a width of 780; with pivot
    // 0.5 the rectangle starts at x = -390.
    const Vec2 size = Vec2{parent.width, parent.height} * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    return parent.Min() + Vec2{parent.width, parent.height} * anchor;
}

Vec3 RectTransform::LocalPositionIn(const Rect& parent) const {
    ResolvePending();
    const Vec2 p = AnchorReference(parent) + anchoredPosition_;
    return {p.x, p.y, z_};
}

Vec3 RectTransform::localPosition() const {
    return LocalPositionIn(parentRect());
}

// Inverse of LocalPositionIn: only the anchored position and z change, while anchors and size
// stay.
void RectTransform::SetLocalPosition(Vec3 position) {
    ResolvePending();
    anchoredPosition_ = position.xy() - AnchorReference(parentRect());
    z_ = position.z;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2D toWorld = LocalToWorld();
    return {toWorld.Apply({r.x, r.y, 0}), toWorld.Apply({r.x, r.y + r.height, 0}),
            toWorld.Apply({r.x + r.width, r.y + r.height, 0}),
            toWorld.Apply({r.x + r.width, r.y, 0})};
}

// For a rotated rectangle these bounds are larger than the rectangle itself.
Rect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
    return InverseTransformPoint({screenPoint.x, screenPoint.y, 0}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    // A transform flattened by a zero scale has no inverse to bring the point into local space, so
    // nothing counts as inside.
    if (LocalToWorld().Determinant() == 0) {
        return false;
    }
    return rect().Contains(ScreenToLocalPoint(screenPoint));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    ResolvePending();
    const Rect parent = parentRect();
    if (axis == Axis::Horizontal) {
        // Only the size delta changes, so the rectangle grows or shrinks around its pivot. In a
        // parent 800 wide with anchors 0.25 and 0.75 the span is 400, so a size of 300 needs a
        // delta of -100.
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    ResolvePending();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // With y up, the top is the far edge, like the right.
    const bool fromFar = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromFar ? 1.0f : 0.0f;
    float& anchorMinAxis = horizontal ? anchorMin_.x : anchorMin_.y;
    float& anchorMaxAxis = horizontal ? anchorMax_.x : anchorMax_.y;
    float& sizeAxis = horizontal ? sizeDelta_.x : sizeDelta_.y;
    float& positionAxis = horizontal ? anchoredPosition_.x : anchoredPosition_.y;
    const float pivotAxis = horizontal ? pivot_.x : pivot_.y;
    anchorMinAxis = anchor;
    anchorMaxAxis = anchor;
    sizeAxis = size;
    // The position is that of the pivot, measured from the edge. Right edge, inset 10, size 100
    // and pivot 0.5 give -60, so the rectangle runs from -110 to -10 relative to that edge.
    positionAxis = fromFar ? -inset - size * (1 - pivotAxis) : inset + size * pivotAxis;
}

}  // namespace eng
