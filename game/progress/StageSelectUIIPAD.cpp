/*
 * Names the tablet screen for the shared code, keeps the first living instance reachable and logs
 * the page that InIt settled on after its range check.
 */
#include "game/progress/StageSelectUIIPAD.h"

#include "engine/core/World.h"
#include "game/shell/ScreenNames.h"

namespace game {

void StageSelectUIIPAD::Awake() {
    if (!instance) {
        instance = SelfRef<StageSelectUIIPAD>();
    }
}

std::string StageSelectUIIPAD::ScreenName() const {
    return ScreenNames::kStageSelectUIIPAD;
}

void StageSelectUIIPAD::OnPageRead(int page) {
    world().log().Info(std::to_string(page));
}

}  // namespace game
