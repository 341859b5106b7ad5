#include "engine/backend/sdl/SdlVideo.h"

#include <SDL.h>

#include "engine/core/EngineError.h"

namespace eng {

bool SdlVideo::IsDisplayless(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

SdlVideo::SdlVideo(const std::string& driver) {
    if (driver.empty()) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    if (IsDisplayless(driver)) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    // Show the platform's candidate window, and take compositions longer than 32 bytes (a few
    // Chinese characters) whole.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw EngineError(std::string("SDL video (driver \"") +
                          (driver.empty() ? "default" : driver) +
                          "\") could not start: " + SDL_GetError());
    }
    // SDL starts text input with the video subsystem; it runs only while a field has focus.
    SDL_StopTextInput();
}

SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace eng
