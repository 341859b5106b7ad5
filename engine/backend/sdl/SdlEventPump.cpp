/*
 * Drains SDL's event queue once a frame into Input, the device's screen size and the World's quit
 * request. OnPlatformEvents begins the Input frame and then passes each event to Handle, which
 * leaves window and finger events to their own methods. Positions go through Geometry, so they
 * follow the window's current size. The finger map carries a touch number from a finger's down
 * event through its moves to its up event.
 */
#include "engine/backend/sdl/SdlEventPump.h"

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// Finger numbers start at 0 too, so the first finger and the mouse share this id.
constexpr int kMouseTouch = 0;

}  // namespace

SdlEventPump::SdlEventPump(Input& input, SdlDevice& device, const SdlWindow* window)
    : input_(input), device_(device), window_(window) {}

ScreenGeometry SdlEventPump::Geometry() const {
    if (window_) {
        return window_->geometry();
    }
    // Equal window and pixel sizes make both scales 1, which leaves only the y flip.
    const int w = device_.screenWidth();
    const int h = device_.screenHeight();
    return {w, h, w, h};
}

void SdlEventPump::OnPlatformEvents(World& world) {
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, world);
    }
}

void SdlEventPump::Handle(const SDL_Event& event, World& world) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            world.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, world);
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press; its repeated characters still arrive as text input.
            if (event.key.repeat == 0) {
                const char* name = SDL_GetKeyName(event.key.keysym.sym);
                // SDL gives an empty name, not null, for a key it has no name for.
                if (name && *name) {
                    input_.PressKey(name);
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touches also arrive as fingers; their mouse copies would count twice.
            const bool fromTouch =
                (event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) ==
                SDL_TOUCH_MOUSEID;
            if (fromTouch) {
                break;
            }
            if (event.type == SDL_MOUSEMOTION) {
                // Moves are passed on whether or not a button is held.
                input_.PointerMove(kMouseTouch,
                                   Geometry().WindowToScreen(static_cast<float>(event.motion.x),
                                                             static_cast<float>(event.motion.y)));
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const Vec2 at = Geometry().WindowToScreen(static_cast<float>(event.button.x),
                                                      static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input_.PointerDown(kMouseTouch, at);
            } else {
                input_.PointerUp(kMouseTouch, at);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_TEXTINPUT:
            input_.AddText(event.text.text);
            // Committed text ends the composition, which would otherwise stay beside the text it
            // became.
            input_.SetComposition({});
            break;
        case SDL_TEXTEDITING:
            input_.SetComposition(event.edit.text);
            break;
        case SDL_TEXTEDITING_EXT:
            // SDL allocates this event's text and leaves it to the receiver to free, so it is
            // released after Input has been given it.
            input_.SetComposition(event.editExt.text ? event.editExt.text : "");
            SDL_free(event.editExt.text);
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event, World& world) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (window_) {
                // The event carries window units while the device keeps pixels, so the size is
                // asked of the window. SDL may send both events for one change; setting the same
                // size twice does no harm.
                const ScreenGeometry g = window_->geometry();
                device_.SetScreenSize(g.pixelWidth, g.pixelHeight);
            } else {
                device_.SetScreenSize(event.window.data1, event.window.data2);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            world.RequestQuit();
            break;
        default:
            break;
    }
}

// Finds the lowest touch number no other finger holds. With 0 and 1 down, lifting the first frees
// 0 for the next finger. The map is ordered by finger id, not touch number, so after each clash
// the scan starts again with the next number.
int SdlEventPump::FingerDown(std::int64_t finger) {
    int id = 0;
    bool taken = true;
    while (taken) {
        taken = false;
        for (const auto& [other, otherId] : fingers_) {
            if (otherId == id && other != finger) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    fingers_[finger] = id;
    return id;
}

void SdlEventPump::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const Vec2 at = Geometry().NormalizedToScreen(f.x, f.y);
    if (event.type == SDL_FINGERDOWN) {
        input_.PointerDown(FingerDown(f.fingerId), at);
        return;
    }
    const auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) {
        return;  // went down before the pump started
    }
    if (event.type == SDL_FINGERMOTION) {
        input_.PointerMove(it->second, at);
        return;
    }
    // The number is used before the erase frees it for another finger.
    input_.PointerUp(it->second, at);
    fingers_.erase(it);
}

}  // namespace eng
