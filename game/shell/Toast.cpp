/*
 * Builds a toast under the UIManager's root, makes it the last sibling so it draws over the
 * screens, starts it and logs the text. GameEntry must exist if this call is what creates the
 * UIManager.
 */
#include "game/shell/Toast.h"

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/shell/Singleton.h"
#include "game/shell/TipsController.h"
#include "game/shell/UIManager.h"

namespace game {

void Toast::Show(eng::World& world, const std::string& text) {
    const auto root = Singleton<UIManager>::Instance().UIRoot();
    const auto toast = eng::Instantiate(world, kTemplate, root);
    toast->SetAsLastSibling();
    toast->GetComponent<TipsController>()->Show(text);
    world.log().Info("提示：" + text);
}

}  // namespace game
