#pragma once

#include <any>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Canvas;
}

namespace game {

using UIParams = std::vector<std::any>;

// The base of every screen. Its creation step makes sure the screen can draw and take pointer
// events: it takes the screen's canvas (adding one when there is none), switches it to
// pixel-perfect drawing, and adds a pointer raycaster when the screen has none. A screen class
// with a creation step of its own replaces this one, so its template must carry both.
class UIBase : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIBase"; }

    virtual void OnOpen(const UIParams& param);
    virtual void OnClose(const UIParams& param);
    virtual void OnRefresh(const UIParams& param);

    void Awake() override;

  protected:
    eng::Ref<eng::Canvas> mCanvas;
};

}  // namespace game
