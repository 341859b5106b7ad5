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

// For headless runs and tests: remembers the state only.
class HeadlessTextInput final : public TextInput {
  public:
    void Start(const Rect& screenRect) override {
        active_ = true;
        rect_ = screenRect;
    }
    void Stop() override { active_ = false; }
    bool active() const override { return active_; }
    const Rect& rect() const { return rect_; }

  private:
    bool active_ = false;
    Rect rect_;
};

}  // namespace eng
