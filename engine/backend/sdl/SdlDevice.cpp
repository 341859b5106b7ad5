/*
 * Holds the device's values and turns requests to open an address or to quit into SDL calls.
 */
#include "engine/backend/sdl/SdlDevice.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlWindow.h"

namespace eng {

SdlDevice::SdlDevice(std::string model, std::filesystem::path dataPath, int screenWidth,
                     int screenHeight)
    : model_(std::move(model)),
      dataPath_(std::move(dataPath)),
      width_(screenWidth),
      height_(screenHeight) {}

// The window is read once and not kept; later sizes come through SetScreenSize.
SdlDevice::SdlDevice(std::string model, std::filesystem::path dataPath, const SdlWindow& window)
    : SdlDevice(std::move(model), std::move(dataPath), window.geometry().pixelWidth,
                window.geometry().pixelHeight) {}

bool SdlDevice::OpenUrl(const std::string& url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlDevice::Quit() {
    // Set at once and never cleared, while the event waits until the queue is polled.
    quitRequested_ = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SdlDevice::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace eng
