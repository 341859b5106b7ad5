#pragma once

#include "engine/core/Math.h"
#include "engine/platform/TextInput.h"

namespace eng {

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
