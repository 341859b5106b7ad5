#pragma once

#include <array>
#include <string_view>

#include "engine/core/FieldReader.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {

// An edge offset given by a template; applied once every other rect field is known, so the
// order of the members in the file does not matter.
struct PendingOffset {
    Vec2 value;
    bool set = false;
};

template <>
struct FieldReader<PendingOffset> {
    static void Read(const Json& value, PendingOffset& out, LoadContext& ctx) {
        FieldReader<Vec2>::Read(value, out.value, ctx);
        out.set = true;
    }
};

// A user-interface rectangle. Its anchors are fractions of the parent's rectangle (a parent
// without one counts as a zero-size rectangle at its origin); the pivot is the fraction of its
// own rectangle that sits at its position; the anchored position is the pivot's offset from the
// anchor reference point, and the size delta is what the size adds to the anchors' span.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    std::string_view TypeName() const override { return "RectTransform"; }

    Vec2 anchorMin() const;
    Vec2 anchorMax() const;
    Vec2 pivot() const;
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const;
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // In its own local space: the pivot is at (0, 0).
    Rect rect() const;
    // The parent's rect in the parent's local space (zero size at its origin without one).
    Rect parentRect() const;

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 position) override;

    // Corners in world space (screen pixels): lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` away from it, `size` long on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The same computations with the parent's rect given, for walks that already know it.
    Rect RectIn(const Rect& parent) const;
    Vec3 LocalPositionIn(const Rect& parent) const;

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  private:
    // Pending template offsets are applied on first use; the members are mutable for that.
    void ResolvePending() const;
    void ApplyOffsetMin(Vec2 value) const;
    void ApplyOffsetMax(Vec2 value) const;
    Vec2 AnchorReference(const Rect& parent) const;

    mutable Vec2 anchorMin_{0.5f, 0.5f};
    mutable Vec2 anchorMax_{0.5f, 0.5f};
    mutable Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_;
    mutable Vec2 sizeDelta_{100, 100};
    float z_ = 0;
    mutable PendingOffset pendingOffsetMin_;
    mutable PendingOffset pendingOffsetMax_;
};

// A rectangle's place comes from its anchors, so of a plain transform's fields it takes only
// rotation and scale.
template <>
inline void Transform::Describe<RectTransform>(TypeBuilder<RectTransform>& type) {
    type.Field("rotation", &Transform::localRotation_);
    type.Field("scale", &Transform::localScale_);
}

template <class B>
void RectTransform::Describe(TypeBuilder<B>& type) {
    Transform::Describe(type);
    type.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("z", &RectTransform::z_)
        .Field("offsetMin", &RectTransform::pendingOffsetMin_)
        .Field("offsetMax", &RectTransform::pendingOffsetMax_);
}

}  // namespace eng
