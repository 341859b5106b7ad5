#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlVideo.h"
#include "engine/core/Log.h"
#include "engine/ui/Renderer.h"

struct SDL_Window;

namespace eng {

// The renderer of headless runs: the same drawing as the window's, with SDL's software renderer
// on the offscreen video driver, into a frame of the size each BeginFrame asks for. Nothing is
// shown; SaveScreenshot writes the last finished frame. Headless worlds keep drawing off and
// switch it on (World::SetDrawing) only for a frame whose screenshot is wanted.
class HeadlessRenderer final : public Renderer {
  public:
    explicit HeadlessRenderer(Log& log, std::filesystem::path fontFile = kDefaultFontFile);
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    void BeginFrame(int widthPixels, int heightPixels, Color clear) override;
    void Submit(const DrawCommand& command) override;
    void EndFrame() override;
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool UploadAhead(const Sprite& sprite) override;

    std::optional<FrameImage> CaptureFrame() { return drawing_->CaptureFrame(); }
    SdlRenderer& drawing() { return *drawing_; }

  private:
    struct Window;

    SdlVideo video_{"offscreen"};
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlRenderer> drawing_;
};

}  // namespace eng
