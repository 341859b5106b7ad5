#pragma once

#include <cstdint>
#include <map>

#include "engine/backend/sdl/ScreenGeometry.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/Input.h"

union SDL_Event;

namespace eng {

class SdlDevice;
class SdlWindow;

// Step 1 of every frame: starts the frame's Input and feeds it SDL's events. Closing the window
// asks the World for an orderly quit; a new window size reaches the device; keys arrive by SDL's
// names ("F10", "R", "Escape", "Return", "Backspace"); the mouse is touch 0 and fingers are
// touches numbered from 0 in the order they went down; typed text and the IME's composition go
// to Input as they come. Positions are converted to screen pixels, y up.
//
// Add it to the World before any system that reads Input (the UI's pointer routing).
class SdlEventPump final : public WorldSystem {
  public:
    // Without a window (tests), window coordinates are the device's screen pixels.
    SdlEventPump(Input& input, SdlDevice& device, const SdlWindow* window = nullptr);

    void OnPlatformEvents(World& world) override;

  private:
    void Handle(const SDL_Event& event, World& world);
    void HandleWindowEvent(const SDL_Event& event, World& world);
    void HandleFinger(const SDL_Event& event);
    ScreenGeometry Geometry() const;
    int FingerDown(std::int64_t finger);

    Input& input_;
    SdlDevice& device_;
    const SdlWindow* window_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> touch id
};

}  // namespace eng
