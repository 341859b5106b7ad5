/*
 * Turns browser callbacks into queued input. The mouse, touch and key listeners get the pump as
 * their user pointer and call Press, Move, Release or Key, which convert the position and queue it
 * in Input as pointer 0. activeTouch_ decides which finger or mouse owns that pointer, and -1
 * means that nothing is down. Page visibility takes another path: the script calls
 * sf_web_page_visibility, which runs the page handlers at once. The listeners hold a raw pointer
 * to the pump, so it must stay at one address until its destructor removes them.
 */
#include "engine/backend/web/WebEventPump.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string_view>
#include <utility>

#include "engine/backend/web/WebDevice.h"
#include "engine/core/World.h"

namespace eng {

namespace {

EM_JS(void, sf_web_frame_begin, (), { Module.sf.frameBegin(); });
// clang-format off
// visibilitychange comes first when a tab closes, pagehide last; a page kept for the back button
// comes back with pageshow.
EM_JS(void, sf_web_watch_page, (void* pump), {
    const tell = (visible) => Module._sf_web_page_visibility(pump, visible ? 1 : 0);
    Module.sf.pageWatch = {
        visibility: () => tell(document.visibilityState === 'visible'),
        hide: () => tell(false),
        show: () => tell(document.visibilityState === 'visible'),
    };
    document.addEventListener('visibilitychange', Module.sf.pageWatch.visibility);
    window.addEventListener('pagehide', Module.sf.pageWatch.hide);
    window.addEventListener('pageshow', Module.sf.pageWatch.show);
});
// removeEventListener needs the same function objects that were added, which is why they are kept
// in pageWatch. Without a watch in place this does nothing.
EM_JS(void, sf_web_unwatch_page, (), {
    const w = Module.sf.pageWatch;
    if (!w) return;
    document.removeEventListener('visibilitychange', w.visibility);
    window.removeEventListener('pagehide', w.hide);
    window.removeEventListener('pageshow', w.show);
    delete Module.sf.pageWatch;
});
// clang-format on

constexpr const char* kCanvas = "#canvas";
constexpr int kMouse = -2;  // the mouse's touch id, apart from every finger's

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& pump = *static_cast<WebEventPump*>(user);
    // Only the left button presses and releases. Moves pass whatever their button field says,
    // since no button changes in a move.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            pump.Press(kMouse, event->clientX, event->clientY);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            pump.Move(kMouse, event->clientX, event->clientY);
            break;
        default:
            pump.Release(kMouse, event->clientX, event->clientY);
            break;
    }
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& pump = *static_cast<WebEventPump*>(user);
    // The list also holds fingers that stay where they were; only the changed ones belong to this
    // event.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) {
            continue;
        }
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                pump.Press(static_cast<int>(t.identifier), t.clientX, t.clientY);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                pump.Move(static_cast<int>(t.identifier), t.clientX, t.clientY);
                break;
            // Touchend and touchcancel both land here, so a touch the browser takes away is let go
            // like a lifted finger.
            default:
                pump.Release(static_cast<int>(t.identifier), t.clientX, t.clientY);
                break;
        }
    }
    return EM_TRUE;  // no mouse events made up from the touches, no scrolling
}

// The game's key names for the keys it listens to.
const char* KeyName(const EmscriptenKeyboardEvent& event) {
    const std::string_view key = event.key;
    if (key == "F10" || key == "Escape" || key == "Backspace") {
        // This points into the event itself, so the name lasts only as long as the event does.
        return event.key;
    }
    if (key == "Enter") {
        return "Return";
    }
    for (const char* letter : {"R", "A", "Q"}) {
        // Either case matches: for R, 'R' - 'A' + 'a' is 'r'. The length test keeps longer names
        // such as "ArrowUp" from matching on their first letter.
        if (key.size() == 1 && (key[0] == letter[0] || key[0] == letter[0] - 'A' + 'a')) {
            return letter;
        }
    }
    return nullptr;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* user) {
    if (event->repeat) {
        return EM_FALSE;
    }
    if (const char* name = KeyName(*event)) {
        static_cast<WebEventPump*>(user)->Key(name);
        // True cancels the browser's own action for the key, so only F10 loses it; the other keys
        // are queued and still reach the browser.
        return std::strcmp(name, "F10") == 0 ? EM_TRUE : EM_FALSE;
    }
    return EM_FALSE;
}

}  // namespace

WebEventPump::WebEventPump(Input& input, WebDevice& device) : input_(input), device_(device) {
    input_.SetMultiTouchEnabled(false);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that started on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    sf_web_watch_page(this);
}

WebEventPump::~WebEventPump() {
    sf_web_unwatch_page();
    // This clears all listeners set through the html5 API, not just the ones this object added.
    emscripten_html5_remove_all_event_listeners();
}

void WebEventPump::SetPageHandlers(std::function<void()> hidden, std::function<void()> shown) {
    pageHidden_ = std::move(hidden);
    pageShown_ = std::move(shown);
}

void WebEventPump::PageVisibility(bool visible) {
    // Repeats stop here. A closing tab reports hidden twice, by visibilitychange and by pagehide,
    // and only the first gets through.
    if (visible == !hidden_) {
        return;
    }
    hidden_ = !visible;
    // A finger down when the page went away never comes up on it.
    if (hidden_ && activeTouch_ != -1) {
        // Cleared so that a late release of the same finger finds no match and queues no second
        // pointer up.
        activeTouch_ = -1;
        input_.QueuePointerUp(0, lastPointer_);
    }
    const auto& handler = hidden_ ? pageHidden_ : pageShown_;
    if (handler) {
        handler();
    }
}

void WebEventPump::OnPlatformEvents(World&) {
    sf_web_frame_begin();
    // Fits the canvas before the queued input is taken up, so the frame starts with the current
    // size.
    device_.FitCanvas();
    input_.BeginFrame();
}

// Scales CSS pixels to device pixels and turns y to point up. With a canvas of 400x600 CSS pixels
// and 800x1200 device pixels, (100, 50) becomes (200, 1200 - 100 = 1100). A canvas without a CSS
// size gets a scale of 1 in place of a division by zero.
Vec2 WebEventPump::ToScreen(double x, double y) const {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double sx = cssWidth > 0 ? device_.screenWidth() / cssWidth : 1;
    const double sy = cssHeight > 0 ? device_.screenHeight() / cssHeight : 1;
    return {static_cast<float>(x * sx), static_cast<float>(device_.screenHeight() - y * sy)};
}

void WebEventPump::Press(int touch, double x, double y) {
    if (activeTouch_ != -1) {
        return;  // one touch at a time
    }
    activeTouch_ = touch;
    lastPointer_ = ToScreen(x, y);
    input_.QueuePointerDown(0, lastPointer_);
}

void WebEventPump::Move(int touch, double x, double y) {
    // A mouse moving with no button down is dropped here too: its id is -2 while activeTouch_ is
    // -1.
    if (touch == activeTouch_) {
        lastPointer_ = ToScreen(x, y);
        input_.QueuePointerMove(0, lastPointer_);
    }
}

void WebEventPump::Release(int touch, double x, double y) {
    // A second finger lifting must not end the first one's drag.
    if (touch != activeTouch_) {
        return;
    }
    activeTouch_ = -1;
    input_.QueuePointerUp(0, ToScreen(x, y));
}

void WebEventPump::Key(const char* name) {
    input_.QueueKey(name);
}

}  // namespace eng

// Exported to C so that the page script can call it by name; pump is the pointer given to
// sf_web_watch_page.
extern "C" EMSCRIPTEN_KEEPALIVE void sf_web_page_visibility(void* pump, int visible) {
    static_cast<eng::WebEventPump*>(pump)->PageVisibility(visible != 0);
}
