/*
 * Fills the component registry with the play components, tying each class to the name that
 * templates and scenes use for it.
 */
#include "game/play/RegisterPlayComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/play/AnimalCollect.h"
#include "game/play/AnimaleSort.h"
#include "game/play/CeShi.h"
#include "game/play/CountdownWarning.h"
#include "game/play/GuidanceController.h"
#include "game/play/GuidanceHand.h"
#include "game/play/ImageDrag.h"
#include "game/play/LevelHint.h"
#include "game/play/LevelMap.h"
#include "game/play/LevelRetry.h"
#include "game/play/LevelUI.h"
#include "game/play/LevelUIIPAD.h"
#include "game/play/PopIn.h"
#include "game/play/SearchLight.h"
#include "game/play/TimeUI.h"
#include "game/play/WinCelebration.h"

namespace game {

void RegisterPlayComponents(eng::ComponentRegistry& registry) {
    // Each string repeats its class name letter for letter, odd spellings such as AnimaleSort
    // included. Data refers to a component by this string, so a string changed here no longer
    // matches data that still uses the old one. A new component needs both its include above and
    // its own line here.
    registry.Register<LevelMap>("LevelMap");
    registry.Register<AnimalCollect>("AnimalCollect");
    registry.Register<AnimaleSort>("AnimaleSort");
    registry.Register<ImageDrag>("ImageDrag");
    registry.Register<CeShi>("CeShi");
    registry.Register<LevelUI>("LevelUI");
    registry.Register<LevelUIIPAD>("LevelUIIPAD");
    registry.Register<TimeUI>("TimeUI");
    registry.Register<GuidanceController>("GuidanceController");
    registry.Register<GuidanceHand>("GuidanceHand");
    registry.Register<SearchLight>("SearchLight");
    registry.Register<PopIn>("PopIn");
    registry.Register<LevelRetry>("LevelRetry");
    registry.Register<LevelHint>("LevelHint");
    registry.Register<CountdownWarning>("CountdownWarning");
    registry.Register<WinCelebration>("WinCelebration");
}

}  // namespace game
