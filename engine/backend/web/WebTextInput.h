#pragma once

#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/TextInput.h"

namespace eng {

// Text entry in the browser: an HTML input placed over the field, so the phone's keyboard and
// its IME come up. Typed text, the composition and Backspace/Return reach the game through Input.
class WebTextInput final : public TextInput {
  public:
    explicit WebTextInput(Input& input) : input_(input) {}
    ~WebTextInput() override;
    WebTextInput(const WebTextInput&) = delete;
    WebTextInput& operator=(const WebTextInput&) = delete;

    void Start(const Rect& screenRect) override;
    void Stop() override;
    bool active() const override { return active_; }

    // From the page: 0 committed text, 1 the composition in progress, 2 a key name.
    void OnEvent(int kind, const std::string& text);

  private:
    Input& input_;
    bool active_ = false;
};

}  // namespace eng
