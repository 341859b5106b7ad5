#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class ScaledCopyCache;
class TextRasterizer;
class TextTextureCache;
struct ClipRegion;
struct ScaledCopyKey;
struct SdlDeleter;

// The CJK font the game's text is drawn with.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct SdlRendererOptions {
    std::filesystem::path fontFile = kDefaultFontFile;
    // Show each finished frame in the renderer's window; off for offscreen drawing.
    bool present = true;
};

// A finished frame read back: RGBA, rows from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the UI's commands with an SDL_Renderer. Every frame is drawn into a texture of the
// frame's size and then copied to the window, so the last finished frame can be saved at any
// time. Sprites become textures cached in the sprite; text is laid out with the font, drawn into
// an image cached by its text and style, and placed as a quad by the command's transform, so
// rotated and scaled labels keep their shape. Masks are clip rectangles; holes are drawn as up to
// four clip rectangles around them. On SDL's software renderer, pictures drawn at another size
// than their own are drawn from stretched copies kept while they are drawn alike, and opaque
// colour is filled without blending: the same pixels at a fraction of the work.
//
// The SDL_Renderer must outlive this object and must support render targets.
class SdlRenderer final : public Renderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, Log& log, SdlRendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(int widthPixels, int heightPixels, Color clear) override;
    void Submit(const DrawCommand& command) override;
    void EndFrame() override;
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool UploadAhead(const Sprite& sprite) override;

    // The last finished frame; nothing before the first one.
    std::optional<FrameImage> CaptureFrame();
    std::size_t cachedTextImages() const;
    std::size_t scaledCopies() const;

  private:
    void DrawTriangles(const DrawCommand& command);
    // Draws the command when all its quads are upright rectangles, rounding their corners to
    // whole pixels in `vertices`; false, with `vertices` untouched, when they are not.
    bool DrawRectangles(const DrawCommand& command, SDL_Texture* texture,
                        std::vector<SDL_Vertex>& vertices, const ClipRegion& region);
    std::unique_ptr<SDL_Texture, SdlDeleter> MakeScaledCopy(const ScaledCopyKey& key);
    void DrawText(const DrawCommand& command);
    SDL_Texture* TextureFor(const Sprite& sprite);
    SDL_Texture* TextImageFor(const DrawCommand& command, int pixelSize, int wrapWidth, int& width,
                              int& height);
    template <class Draw>
    void DrawClipped(const ClipRegion& region, Draw&& draw);
    bool EnsureTarget(int width, int height);
    void ReportOnce(const std::string& message);

    SDL_Renderer* renderer_;
    Log& log_;
    SdlRendererOptions options_;
    // Lives exactly as long as this renderer: sprites' cached textures check it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<TextTextureCache> textImages_;
    std::unique_ptr<ScaledCopyCache> scaledCopies_;
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool software_ = false;
    bool inFrame_ = false;
    bool haveFrame_ = false;
    std::uint64_t frame_ = 0;
    std::set<std::string> reported_;
};

}  // namespace eng
