#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace game {

// Tells the player that the tray's row goes on beyond its view: an arrow at each edge past
// which pieces lie, there while the row can still be scrolled that way; a tap on it brings the
// next view's worth of the row in. It sits on the row (the scroll view's content) and puts its
// arrows over the view.
class TrayMoreHint : public eng::Behaviour {
  public:
    static constexpr const char* kTemplate = "Prefabs/Button/TrayMore";

    std::string_view TypeName() const override { return "TrayMoreHint"; }

    static constexpr float kScrollSeconds = 0.3f;

    void Start() override;
    void Update() override;
    // Moves the row by most of a view towards `direction` (+1: to see what lies right), no
    // further than its end.
    void ScrollBy(int direction);

    eng::Ref<eng::GameObject> right;
    eng::Ref<eng::GameObject> left;
};

}  // namespace game
