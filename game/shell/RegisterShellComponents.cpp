/*
 * Fills the component registry with the shell's types, pairing a name string with a class.
 */
#include "game/shell/RegisterShellComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shell/AutoSetAnchorPosForIphonex.h"
#include "game/shell/DisabledTapHint.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ModifyBlockRaycast.h"
#include "game/shell/PadScale.h"
#include "game/shell/ScreenRootLayout.h"
#include "game/shell/TipsController.h"
#include "game/shell/UIBase.h"

namespace game {

void RegisterShellComponents(eng::ComponentRegistry& registry) {
    // The compiler does not check these strings against the classes, so renaming a class leaves
    // its registered name as it was; changing a string instead breaks the templates and scenes
    // that use the old one.
    registry.Register<GameEntry>("GameEntry");
    registry.Register<UIBase>("UIBase");
    registry.Register<ScreenRootLayout>("ScreenRootLayout");
    registry.Register<TipsController>("TipsController");
    registry.Register<PadScale>("PadScale");
    registry.Register<DisabledTapHint>("DisabledTapHint");
    registry.Register<ModifyBlockRaycast>("ModifyBlockRaycast");
    registry.Register<AutoSetAnchorPosForIphonex>("AutoSetAnchorPosForIphonex");
}

}  // namespace game
