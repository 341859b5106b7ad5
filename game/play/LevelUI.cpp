/*
 * Supplies the phone screen names to LevelScreen and claims the shared instance only while no live
 * screen holds it.
 */
#include "game/play/LevelUI.h"

#include "game/shell/ScreenNames.h"

namespace game {

std::string_view LevelUI::ScreenName() const {
    return ScreenNames::kLevelUI;
}

std::string_view LevelUI::StageSelectName() const {
    return ScreenNames::kStageSelectUI;
}

void LevelUI::ClaimInstance() {
    if (!instance) {
        instance = SelfRef<LevelUI>();
    }
}

}  // namespace game
