/*
 * Ends the time-out screen by extra time or by a loss: either way acts on the current LevelScreen
 * if there is one, then closes this screen by name.
 */
#include "game/play/TimeUI.h"

#include "engine/core/World.h"
#include "game/play/LevelScreen.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void TimeUI::Awake() {
    // Replaces the base step: the template carries its own canvas and raycaster.
    instance = SelfRef<TimeUI>();
}

void TimeUI::Start() {
    if (Close) {
        auto self = SelfRef<TimeUI>();
        Close->onClick.AddListener([self] {
            // A click that arrives after the screen is gone finds the reference empty and does
            // nothing.
            if (self) {
                self->CloseTimeUI();
            }
        });
    }
}

void TimeUI::MoreTime() {
    if (auto screen = LevelScreen::Current()) {
        // Sets the countdown rather than adding to it: 180 seconds, whatever was left.
        screen->CountDownTime = kExtraSeconds;
    }
    world().log().Info("观看广告，增加五分钟");
    Singleton<UIManager>::Instance().Close(ScreenNames::kTimeUI);
}

void TimeUI::CloseTimeUI() {
    if (auto screen = LevelScreen::Current()) {
        screen->isLost();
    }
    Singleton<UIManager>::Instance().Close(ScreenNames::kTimeUI);
}

}  // namespace game
