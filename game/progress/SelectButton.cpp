/*
 * Turns a number label into a level button: Start reads the ID and connects the click, which
 * switches screens and passes the ID to GameStage.
 */
#include "game/progress/SelectButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/content/GameStage.h"
#include "game/progress/MenuLookup.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void SelectButton::Awake() {
    if (!instance) {
        instance = SelfRef<SelectButton>();
    }
}

void SelectButton::InIt() {
    // Replaces any ID set by the template; a label without an integer raises here.
    ID = MenuLookup::LabelInt(MenuLookup::ChildText(gameObjectRef(), "ID"));
    const auto self = SelfRef<SelectButton>();
    MenuLookup::ButtonOf(gameObjectRef())->onClick.AddListener([self] { self->OnplayClicked(); });
}

void SelectButton::OnplayClicked() {
    auto& ui = Singleton<UIManager>::Instance();
    ui.Close(ScreenNames::kStageSelectUI);
    ui.Open(ScreenNames::kLevelUI);
    world().log().Info(gameObject().name() + "=====" + std::to_string(ID));
    // Set after the level screen opens, and needs an existing GameStage.
    GameStage::instance->SelectButtonMessage = ID;
}

}  // namespace game
