/*
 * Builds a software SDL renderer on a hidden window and passes the drawing calls on to an
 * SdlRenderer working over it. The constructor goes from window to SDL renderer to drawing, since
 * each needs the one before.
 */
#include "engine/backend/headless/HeadlessRenderer.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/core/EngineError.h"

namespace eng {

// A hidden 1x1 window gives the software renderer its device; frames go to render targets.
struct HeadlessRenderer::Window {
    // The order counts: members are destroyed last to first, so the renderer goes before the
    // window it was made for.
    SdlWindowPtr window;
    SdlRendererPtr renderer;
};

HeadlessRenderer::HeadlessRenderer(Log& log, std::filesystem::path fontFile)
    : window_(std::make_unique<Window>()) {
    window_->window.reset(SDL_CreateWindow("offscreen", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
    // When the constructor throws, the destructor does not run, but the members already built
    // still release what they hold, in reverse order.
    if (!window_->window) {
        throw EngineError(std::string("headless drawing: no offscreen window: ") + SDL_GetError());
    }
    // The index -1 takes the first driver that fits the flags. Target textures are asked for
    // because frames are drawn at their own size, not the window's.
    window_->renderer.reset(SDL_CreateRenderer(window_->window.get(), -1,
                                               SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!window_->renderer) {
        throw EngineError(std::string("headless drawing: no software renderer: ") + SDL_GetError());
    }
    drawing_ = std::make_unique<SdlRenderer>(window_->renderer.get(), log,
                                             SdlRendererOptions{std::move(fontFile), false});
}

// The drawing goes before the SDL renderer it draws with, and that before its window.
HeadlessRenderer::~HeadlessRenderer() {
    drawing_.reset();
    window_.reset();
}

void HeadlessRenderer::BeginFrame(int widthPixels, int heightPixels, Color clear) {
    drawing_->BeginFrame(widthPixels, heightPixels, clear);
}

void HeadlessRenderer::Submit(const DrawCommand& command) {
    drawing_->Submit(command);
}

void HeadlessRenderer::EndFrame() {
    drawing_->EndFrame();
}

Vec2 HeadlessRenderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    return drawing_->MeasureText(text, style, wrapWidth);
}

bool HeadlessRenderer::SaveScreenshot(const std::filesystem::path& file) {
    return drawing_->SaveScreenshot(file);
}

bool HeadlessRenderer::UploadAhead(const Sprite& sprite) {
    return drawing_->UploadAhead(sprite);
}

}  // namespace eng
