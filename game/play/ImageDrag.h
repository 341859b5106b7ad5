#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class GameObject;
class ScrollRect;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// An item of a scrolling list that can be pulled out of it: a drag that starts mostly
// vertically carries the item (attached to the parent of `_panel`), any other drag scrolls.
class ImageDrag : public eng::Behaviour,
                  public eng::DragHandler,
                  public eng::BeginDragHandler,
                  public eng::EndDragHandler {
  public:
    std::string_view TypeName() const override { return "ImageDrag"; }

    void Awake() override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("_panel", &ImageDrag::_panel);
    }

    eng::Vec3 _touchOffset;
    eng::Ref<eng::GameObject> _panel;
    eng::Ref<eng::ScrollRect> _scrollRect;
    bool _isDragItem = false;
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
