#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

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

// Whether the machine has a graphics device to accelerate with: a render node of the kernel's
// direct rendering manager. Without one an "accelerated" renderer is OpenGL drawn on the CPU,
// slower and much larger than SDL's own software renderer.
bool HasGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

// An OpenGL renderer whose driver rasterises on the CPU.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != text.npos || text.find("softpipe") != text.npos ||
           text.find("Software Rasterizer") != text.npos;
}

// The best renderer the window can have: accelerated where the machine has a graphics device,
// else SDL's software renderer, with vsync where asked. The software renderer's window surface
// is then a plain one: letting SDL back it with OpenGL would again draw on the CPU through GL.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync, bool displayless) {
    const Uint32 wait = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!displayless && HasGraphicsDevice()) {
        const Uint32 attempts[] = {
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | wait,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE,
        };
        for (const Uint32 flags : attempts) {
            if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
                if (!DrawsOnTheCpu(renderer)) {
                    return renderer;
                }
                SDL_DestroyRenderer(renderer);
                break;
            }
        }
    }
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    const Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    if (SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, software | (displayless ? 0 : wait))) {
        return renderer;
    }
    return SDL_CreateRenderer(window, -1, software);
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
