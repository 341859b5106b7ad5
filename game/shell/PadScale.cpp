/*
 * Scales the object once, in Awake: by `scale` on a tablet, by 1 otherwise or while no GameEntry
 * is published.
 */
#include "game/shell/PadScale.h"

#include "engine/core/Transform.h"
#include "game/shell/GameEntry.h"

namespace game {

void PadScale::Awake() {
    const float rest = RestScale();
    gameObject().transform().SetLocalScale({rest, rest, 1});
}

float PadScale::RestScale() const {
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    return pad ? scale : 1.0f;
}

}  // namespace game
