#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// A test helper: its object follows the pointer while it is dragged.
class CeShi : public eng::Behaviour,
              public eng::BeginDragHandler,
              public eng::DragHandler,
              public eng::EndDragHandler {
  public:
    std::string_view TypeName() const override { return "CeShi"; }

    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;

  private:
    void Follow(const eng::PointerEventData& eventData);
};

}  // namespace game
