#include "game/shell/ModifyBlockRaycast.h"

namespace game {

bool ModifyBlockRaycast::IsRaycastLocationValid(eng::Vec2 screenPoint) const {
    // Without a live area there is no hole: the overlay blocks everywhere.
    if (!highLightArea) {
        return true;
    }
    return !highLightArea->ContainsScreenPoint(screenPoint);
}

}  // namespace game
