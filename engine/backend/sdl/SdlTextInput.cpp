#include "engine/backend/sdl/SdlTextInput.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlWindow.h"

namespace eng {

void SdlTextInput::Start(const Rect& screenRect) {
    imeRect_ = window_.geometry().ScreenToWindow(screenRect);
    SDL_Rect rect{imeRect_.x, imeRect_.y, imeRect_.width, imeRect_.height};
    // Some IMEs reset their placement when input starts, so the rectangle follows the start.
    SDL_StartTextInput();
    SDL_SetTextInputRect(&rect);
}

void SdlTextInput::Stop() {
    SDL_StopTextInput();
}

bool SdlTextInput::active() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace eng
