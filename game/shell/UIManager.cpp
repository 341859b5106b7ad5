/*
 * Builds one screen root in GameEntry's world, kept across scene loads, and tracks the screens
 * opened beneath it. Open instantiates a template, runs OnOpen and records the screen; Close runs
 * OnClose, destroys the object and drops the record. Both first purge records of screens destroyed
 * elsewhere, so such a name can be opened again.
 */
#include "game/shell/UIManager.h"

#include <algorithm>

#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/shell/ClickSound.h"
#include "game/shell/GameEntry.h"

namespace game {
namespace {

eng::World& WorldOfGameEntry() {
    if (!GameEntry::instance) {
        throw eng::EngineError("the screen manager needs the start-up object GameEntry");
    }
    return GameEntry::instance->world();
}

}  // namespace

// The world is resolved in the initialiser list, so a missing GameEntry throws before anything is
// instantiated.
UIManager::UIManager() : world_(WorldOfGameEntry()) {
    mUIRoot = eng::Instantiate(world_, UIPath + "UIRoot");
    mUIRoot->SetName("UIRoot");
    world_.DontDestroyOnLoad(*mUIRoot);
}

bool UIManager::IsOpen(const std::string& uiName) const {
    return Find(uiName).IsSet();
}

eng::Ref<UIBase> UIManager::Find(const std::string& uiName) const {
    const auto it = std::find_if(mUIDic.begin(), mUIDic.end(),
                                 [&](const auto& entry) { return entry.first == uiName; });
    return it == mUIDic.end() ? eng::Ref<UIBase>{} : it->second;
}

void UIManager::Open(const std::string& uiName, const UIParams& param) {
    ForgetDestroyedScreens();
    if (IsOpen(uiName)) {
        world_.log().Error("there is already has a opened ui name with " + uiName);
        return;
    }
    const auto screen = eng::Instantiate(world_, UIPath + uiName, mUIRoot);
    const auto base = screen->GetComponent<UIBase>();
    if (!base) {
        // Removes the new object before throwing, so a template without a UIBase leaves nothing
        // under the root.
        world_.Destroy(screen);
        throw eng::EngineError("the template " + UIPath + uiName + " has no screen component");
    }
    ClickSound::AttachTo(screen);
    base->OnOpen(param);
    // The record is added after OnOpen returns, so IsOpen is still false for this name inside
    // OnOpen.
    mUIDic.emplace_back(uiName, base);
}

void UIManager::Close(const std::string& uiName, const UIParams& param) {
    ForgetDestroyedScreens();
    const eng::Ref<UIBase> screen = Find(uiName);
    if (!screen.IsSet()) {
        world_.log().Error("there has no ui opened  with name " + uiName);
        return;
    }
    screen->OnClose(param);
    world_.Destroy(screen->gameObjectRef());
    // The name leaves the table at once (the object goes at the end of the frame), so the screen
    // can be opened again in this frame.
    std::erase_if(mUIDic, [&](const auto& entry) { return entry.first == uiName; });
}

void UIManager::ForgetDestroyedScreens() {
    std::erase_if(mUIDic, [](const auto& entry) { return !entry.second; });
}

void UIManager::CloseAll() {
    // Close erases from mUIDic, which would invalidate a loop running over it, so the names are
    // copied first. Screens close in the order they were opened.
    std::vector<std::string> names;
    for (const auto& entry : mUIDic) {
        names.push_back(entry.first);
    }
    for (const auto& name : names) {
        Close(name);
    }
}

}  // namespace game
