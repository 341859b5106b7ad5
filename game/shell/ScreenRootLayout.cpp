/*
 * Hands the CanvasScaler beside it the tablet or phone resolution during Awake; phone is also the
 * choice while no GameEntry is published.
 */
#include "game/shell/ScreenRootLayout.h"

#include "engine/ui/CanvasScaler.h"
#include "game/shell/GameEntry.h"

namespace game {

void ScreenRootLayout::Awake() {
    const auto scaler = GetComponent<eng::CanvasScaler>();
    if (!scaler) {
        return;
    }
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    scaler->SetReferenceResolution(pad ? tabletResolution : phoneResolution);
}

}  // namespace game
