#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Input;
class World;
}  // namespace eng

namespace game {

// Plays the open level to the end through pointer input, as a player would: reads the free
// blocks and every piece's cells from the live objects, asks the solver for a covering, then
// taps each piece to turn it and drags it onto its block, one queued event per frame.
class AutoPlayer {
  public:
    AutoPlayer(eng::World& world, eng::Input& input, std::function<void()> stepFrame);

    // True when the level was won.
    bool PlayLevel();
    const std::string& failure() const { return failure_; }

  private:
    bool WaitForBoard();
    void Frames(int n);
    void Tap(eng::Vec2 at);
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps, int holdFrames = 0);
    // Scrolls the tray until the piece's pivot lies inside the tray's visible part.
    bool BringIntoView(const eng::Ref<eng::GameObject>& piece);
    std::optional<eng::Vec2> EmptyTrayPoint(const eng::Rect& view) const;
    bool Fail(std::string why);

    eng::World& world_;
    eng::Input& input_;
    std::function<void()> stepFrame_;
    std::string failure_;
};

}  // namespace game
