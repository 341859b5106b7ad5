#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/Singleton.h"
#include "game/shell/UIBase.h"

namespace eng {
class World;
}

namespace game {

// The screen manager: opens a screen by name from its template under the screen root, keeps the
// open screens by name, and destroys a screen when it is closed. At most one screen per name.
// A misuse (opening an open name, closing a closed one) is logged and ignored.
class UIManager : public Singleton<UIManager> {
  public:
    // Needs the start-up object (GameEntry) alive: the screen root is built in its world.
    UIManager();

    void Open(const std::string& uiName, const UIParams& param = {});
    void Close(const std::string& uiName, const UIParams& param = {});
    void CloseAll();

    eng::Ref<eng::GameObject> UIRoot() const { return mUIRoot; }
    bool IsOpen(const std::string& uiName) const;
    eng::Ref<UIBase> Find(const std::string& uiName) const;

    std::string UIPath = "Prefabs/UI/";

  private:
    // A screen destroyed by other means (its object was destroyed directly) is no longer open.
    void ForgetDestroyedScreens();

    eng::World& world_;
    eng::Ref<eng::GameObject> mUIRoot;
    // Open screens in the order they were opened (the table's enumeration order).
    std::vector<std::pair<std::string, eng::Ref<UIBase>>> mUIDic;
};

}  // namespace game
