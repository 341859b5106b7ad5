/*
 * Accepts a key only when the input reports it as going down and no input field has the focus;
 * without a UI system the key alone decides.
 */
#include "game/shell/DevKeys.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace game {

bool DevKeys::Pressed(const eng::World& world, const std::string& key) {
    const auto* input = world.TryService<eng::Input>();
    if (input == nullptr || !input->GetKeyDown(key)) {
        return false;
    }
    const auto* ui = world.TryService<eng::UiSystem>();
    return ui == nullptr || !ui->focusedField();
}

}  // namespace game
