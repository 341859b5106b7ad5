#pragma once

#include "engine/core/Math.h"

namespace eng {

// The platform's text entry (soft keyboard, IME). A focused input field starts it with the
// screen rectangle it occupies (pixels, y up) so the IME can place its candidate window there;
// typed text and the composition then arrive through Input.
class TextInput {
  public:
    virtual ~TextInput() = default;
    virtual void Start(const Rect& screenRect) = 0;
    virtual void Stop() = 0;
    virtual bool active() const = 0;
};

}  // namespace eng
