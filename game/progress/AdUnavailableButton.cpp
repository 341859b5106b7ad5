/*
 * Answers a press with a notice that hides itself: OnPressed logs, fills in and shows the tip,
 * then schedules HideTip by name.
 */
#include "game/progress/AdUnavailableButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/MenuLookup.h"

namespace game {

void AdUnavailableButton::Start() {
    const auto self = SelfRef<AdUnavailableButton>();
    MenuLookup::ButtonOf(gameObjectRef())->onClick.AddListener([self] { self->OnPressed(); });
}

void AdUnavailableButton::OnPressed() {
    world().log().Info("广告暂不可用, placement " + std::to_string(placement));
    if (!tip) {
        return;
    }
    if (const auto label = tip->FindChild("Text")) {
        if (auto text = label->GetComponent<eng::Text>()) {
            text->SetText(kTipText);
        }
    }
    MenuLookup::ShowFadingNotice(tip, kTipSeconds);
    // Restarts the wait on a repeated press: after presses at 0 and 1.5 seconds the tip is hidden
    // at 3.5, not at 2.
    CancelInvoke("HideTip");
    Invoke("HideTip", kTipSeconds);
}

void AdUnavailableButton::HideTip() {
    if (tip) {
        tip->SetActive(false);
    }
}

}  // namespace game
