#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// A scroll view: dragging moves `content` inside `viewport` (its own rect when unset) along the
// enabled axes. Clamped movement keeps the content covering the viewport (a content smaller
// than the viewport stays where its pivot puts it); after a release the content coasts a little
// and slows down. The drag operations are public so that an item inside can pass a drag on.
class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    std::string_view TypeName() const override { return "ScrollRect"; }

    Ref<RectTransform> content() const { return content_; }
    void SetContent(Ref<RectTransform> value) { content_ = std::move(value); }
    Ref<RectTransform> viewport() const { return viewport_; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 value) { velocity_ = value; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Update() override;
    void OnDisable() override;

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        type.Field("content", &ScrollRect::content_)
            .Field("viewport", &ScrollRect::viewport_)
            .Field("horizontal", &ScrollRect::horizontal_)
            .Field("vertical", &ScrollRect::vertical_)
            .Field("movementType", &ScrollRect::movementType_)
            .Field("inertia", &ScrollRect::inertia_)
            .Field("decelerationRate", &ScrollRect::decelerationRate_);
    }

  private:
    const RectTransform* ViewRect() const;
    // Where a point on the screen lies in the space the content is positioned in.
    Vec2 ContentParentPoint(Vec2 screenPoint) const;
    // The move that brings the content back within bounds after it moved by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // velocity kept after one second

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 velocity_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::array values{
        std::pair{"Unrestricted", ScrollRect::MovementType::Unrestricted},
        std::pair{"Clamped", ScrollRect::MovementType::Clamped}};
};

}  // namespace eng
