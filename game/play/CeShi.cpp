/*
 * Moves the object to the pointer at the start, during and at the end of a drag.
 */
#include "game/play/CeShi.h"

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace game {

// No grab offset is kept, and z becomes 0.
void CeShi::Follow(const eng::PointerEventData& eventData) {
    transform().SetPosition({eventData.position.x, eventData.position.y, 0});
}

void CeShi::OnBeginDrag(eng::PointerEventData& eventData) {
    Follow(eventData);
}

void CeShi::OnDrag(eng::PointerEventData& eventData) {
    Follow(eventData);
}

void CeShi::OnEndDrag(eng::PointerEventData& eventData) {
    Follow(eventData);
}

}  // namespace game
