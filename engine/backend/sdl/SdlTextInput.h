#pragma once

#include "engine/backend/sdl/ClipRegion.h"
#include "engine/platform/TextInput.h"

namespace eng {

class SdlWindow;

// SDL's text input with the platform IME: started by a focused field, with the field's screen
// rectangle as the place for the candidate window. Typed text and compositions arrive as events
// that the event pump hands to Input.
class SdlTextInput final : public TextInput {
  public:
    explicit SdlTextInput(const SdlWindow& window) : window_(window) {}

    void Start(const Rect& screenRect) override;
    void Stop() override;
    bool active() const override;

    // The rectangle last given to the IME, in window coordinates.
    const PixelRect& imeRect() const { return imeRect_; }

  private:
    const SdlWindow& window_;
    PixelRect imeRect_;
};

}  // namespace eng
