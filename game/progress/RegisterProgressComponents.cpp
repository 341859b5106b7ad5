/*
 * Links each progress component type to the name by which templates and scenes refer to it, in one
 * call on the registry it is given.
 */
#include "game/progress/RegisterProgressComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progress/AnimalButton.h"
#include "game/progress/CollectUI.h"
#include "game/progress/Energy.h"
#include "game/progress/EnergyStatus.h"
#include "game/progress/EnergyUI.h"
#include "game/progress/MainUI.h"
#include "game/progress/PlotUI.h"
#include "game/progress/RevokeUI.h"
#include "game/progress/SelectButton.h"
#include "game/progress/SettingUI.h"
#include "game/progress/SoundSwitch.h"
#include "game/progress/StageSelectUI.h"
#include "game/progress/StageSelectUIIPAD.h"
#include "game/progress/StartLevel.h"
#include "game/progress/StartUI.h"

namespace game {

void RegisterProgressComponents(eng::ComponentRegistry& registry) {
    // The string is what stored templates and scenes contain, so renaming the class must leave it
    // as it is, or those files have to change too.
    registry.Register<Energy>("Energy");
    registry.Register<EnergyUI>("EnergyUI");
    registry.Register<StartLevel>("StartLevel");
    registry.Register<StageSelectUI>("StageSelectUI");
    // Registered apart from StageSelectUI, as the main menu opens a different selection screen on
    // a pad.
    registry.Register<StageSelectUIIPAD>("StageSelectUIIPAD");
    registry.Register<SelectButton>("SelectButton");
    registry.Register<StartUI>("StartUI");
    registry.Register<MainUI>("MainUI");
    registry.Register<PlotUI>("PlotUI");
    registry.Register<SettingUI>("SettingUI");
    registry.Register<CollectUI>("CollectUI");
    registry.Register<AnimalButton>("AnimalButton");
    registry.Register<RevokeUI>("RevokeUI");
    registry.Register<SoundSwitch>("SoundSwitch");
    // A new component needs its header included above and its own line in this list.
    registry.Register<EnergyStatus>("EnergyStatus");
}

}  // namespace game
