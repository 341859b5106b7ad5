/*
 * Names the phone screen for the shared code and keeps the first living instance reachable.
 */
#include "game/progress/StageSelectUI.h"

#include "game/shell/ScreenNames.h"

namespace game {

void StageSelectUI::Awake() {
    if (!instance) {
        instance = SelfRef<StageSelectUI>();
    }
}

std::string StageSelectUI::ScreenName() const {
    return ScreenNames::kStageSelectUI;
}

}  // namespace game
