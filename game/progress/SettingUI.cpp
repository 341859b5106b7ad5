/*
 * Shows and hides two text panels and closes the settings screen; Start connects every button, and
 * the panels' visibility is the only state that changes.
 */
#include "game/progress/SettingUI.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/progress/MenuLookup.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void SettingUI::Start() {
    InIt();
    const auto self = SelfRef<SettingUI>();
    // The opening button and the panel's own closing button share one handler, because it toggles:
    // the first click shows the panel, the next hides it.
    yonghu->onClick.AddListener([self] { self->SHureyonhu(); });
    yonghucl->onClick.AddListener([self] { self->SHureyonhu(); });
    xieyi->onClick.AddListener([self] { self->SHureyinsi(); });
    xieyicl->onClick.AddListener([self] { self->SHureyinsi(); });
}

void SettingUI::InIt() {
    Back = MenuLookup::ButtonOf(MenuLookup::FindActive(world(), "Close"));
    const auto self = SelfRef<SettingUI>();
    Back->onClick.AddListener([self] { self->OnBackClick(); });
}

void SettingUI::SHureyonhu() {
    MenuLookup::Toggle(yonghul);
}

void SettingUI::SHureyinsi() {
    MenuLookup::Toggle(xieyil);
}

void SettingUI::OnBackClick() {
    Singleton<UIManager>::Instance().Close(ScreenNames::kSettingUI);
}

}  // namespace game
