/*
 * Connects the page's text field with the game's Input. Start and Stop call into the page's
 * JavaScript, and typed text comes back through the exported sf_web_text_event, which carries the
 * object pointer given at Start. OnEvent drops whatever arrives while no entry is active.
 */
#include "engine/backend/web/WebTextInput.h"

#include <emscripten/emscripten.h>

namespace eng {

namespace {

// clang-format off
EM_JS(void, sf_web_start_text, (void* target, float x, float y, float w, float h), {
    Module.sf.startText(target, x, y, w, h);
});
EM_JS(void, sf_web_stop_text, (), { Module.sf.stopText(); });
// clang-format on

}  // namespace

// The page was given a raw pointer to this object, so an active entry is ended before the memory
// goes.
WebTextInput::~WebTextInput() {
    if (active_) {
        sf_web_stop_text();
    }
}

void WebTextInput::Start(const Rect& screenRect) {
    active_ = true;
    sf_web_start_text(this, screenRect.x, screenRect.y, screenRect.width, screenRect.height);
}

void WebTextInput::Stop() {
    active_ = false;
    // Clears unfinished composition text, which would otherwise stay in Input.
    input_.SetComposition({});
    sf_web_stop_text();
}

void WebTextInput::OnEvent(int kind, const std::string& text) {
    if (!active_) {
        return;
    }
    switch (kind) {
        case 0:
            input_.QueueText(text);
            break;
        case 1:
            input_.SetComposition(text);
            break;
        default:
            input_.QueueKey(text);
            break;
    }
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void sf_web_text_event(void* target, int kind, const char* text) {
    static_cast<eng::WebTextInput*>(target)->OnEvent(kind, text);
}
