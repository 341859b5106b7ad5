#pragma once

#include <functional>

#include "engine/core/WorldSystem.h"
#include "engine/platform/Input.h"

namespace eng {

class WebDevice;

// The browser's events for the frame loop: touches and the mouse become pointer 0 (one touch at
// a time, as on the phone: other fingers are ignored while one is down), keys become the
// game's key names, and the canvas follows the page's size. Events arrive between frames and
// are applied at the start of the next one.
class WebEventPump final : public WorldSystem {
  public:
    WebEventPump(Input& input, WebDevice& device);
    ~WebEventPump() override;
    WebEventPump(const WebEventPump&) = delete;
    WebEventPump& operator=(const WebEventPump&) = delete;

    void OnPlatformEvents(World& world) override;

    // From the browser's callbacks: page coordinates (CSS pixels, y down); the canvas fills
    // the page from its top-left corner.
    void Press(int touch, double x, double y);
    void Move(int touch, double x, double y);
    void Release(int touch, double x, double y);
    void Key(const char* name);

    // The page going out of sight (another tab, the phone's home screen, the tab closing) and
    // coming back. Called at once, not at the next frame: a hidden page gets no frames, and a
    // phone may discard it without another word. Hidden comes once until the page is shown.
    void SetPageHandlers(std::function<void()> hidden, std::function<void()> shown);
    void PageVisibility(bool visible);

  private:
    Vec2 ToScreen(double x, double y) const;

    Input& input_;
    WebDevice& device_;
    int activeTouch_ = -1;  // the browser's id of the finger (or mouse) that is down
    Vec2 lastPointer_;
    std::function<void()> pageHidden_;
    std::function<void()> pageShown_;
    bool hidden_ = false;
};

}  // namespace eng
