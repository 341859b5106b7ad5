#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/core/EngineError.h"

namespace eng {

struct SdlWindow::Native {
    SdlWindowPtr window;
    SdlRendererPtr renderer;
};

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The best renderer the window can have: accelerated first, then software, with vsync where
// asked. Without a display only the software renderer is tried: an accelerated one would be a
// software-GL context, large and slow to make.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync, bool displayless) {
    const Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    if (displayless) {
        return SDL_CreateRenderer(window, -1, software);
    }
    const Uint32 wait = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const Uint32 attempts[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | wait,
        SDL_RENDERER_TARGETTEXTURE | wait,
        software,
    };
    for (const Uint32 flags : attempts) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace

WindowSize SdlWindow::DefaultSize(std::string_view model) {
    if (StartsWithIgnoringCase(model, "ipa")) {
        return {768, 1024};
    }
    return {540, 960};
}

SdlWindow::SdlWindow(Log& log, SdlWindowOptions options)
    : video_(options.videoDriver), native_(std::make_unique<Native>()) {
    WindowSize size = DefaultSize(options.model);
    if (options.width > 0 && options.height > 0) {
        size = {options.width, options.height};
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    native_->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
    if (!native_->window) {
        throw EngineError(std::string("window: SDL could not open one: ") + SDL_GetError());
    }
    const bool displayless = SdlVideo::IsDisplayless(
        SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : options.videoDriver);
    native_->renderer.reset(
        CreateRenderer(native_->window.get(), options.vsync && !displayless, displayless));
    if (!native_->renderer) {
        throw EngineError(std::string("window: no renderer that can draw into textures: ") +
                          SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(native_->renderer.get(), &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log.Info(std::string("window: ") + std::to_string(size.width) + "x" +
             std::to_string(size.height) + ", renderer " + (info.name ? info.name : "?") +
             (vsync_ ? ", vsync" : ""));
    renderer_ = std::make_unique<SdlRenderer>(
        native_->renderer.get(), log, SdlRendererOptions{std::move(options.fontFile), true});
}

// The drawing goes before the SDL renderer, and that before the window.
SdlWindow::~SdlWindow() {
    renderer_.reset();
    native_.reset();
}

ScreenGeometry SdlWindow::geometry() const {
    ScreenGeometry g;
    SDL_GetWindowSize(native_->window.get(), &g.windowWidth, &g.windowHeight);
    if (SDL_GetRendererOutputSize(native_->renderer.get(), &g.pixelWidth, &g.pixelHeight) != 0) {
        g.pixelWidth = g.windowWidth;
        g.pixelHeight = g.windowHeight;
    }
    return g;
}

SDL_Window* SdlWindow::native() const {
    return native_->window.get();
}

SDL_Renderer* SdlWindow::nativeRenderer() const {
    return native_->renderer.get();
}

}  // namespace eng
