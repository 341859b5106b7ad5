/*
 * Supplies the tablet screen names to LevelScreen and claims the shared instance only while no
 * live screen holds it.
 */
#include "game/play/LevelUIIPAD.h"

#include "game/shell/ScreenNames.h"

namespace game {

std::string_view LevelUIIPAD::ScreenName() const {
    return ScreenNames::kLevelUIIPAD;
}

std::string_view LevelUIIPAD::StageSelectName() const {
    return ScreenNames::kStageSelectUIIPAD;
}

void LevelUIIPAD::ClaimInstance() {
    if (!instance) {
        instance = SelfRef<LevelUIIPAD>();
    }
}

}  // namespace game
