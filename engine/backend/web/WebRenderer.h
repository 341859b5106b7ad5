#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/ui/Renderer.h"

namespace eng {

// Drawing in the browser: WebGL on the page's canvas. Pictures become textures, text is laid out
// and rasterised by the browser's own fonts (Chinese included) into textures, masks are scissor
// rectangles. The frame is shown when the browser composites the page, so there is no present.
class WebRenderer final : public Renderer {
  public:
    // Raises an EngineError when the page's canvas gives no WebGL context.
    explicit WebRenderer(Log& log);
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void BeginFrame(int widthPixels, int heightPixels, Color clear) override;
    void Submit(const DrawCommand& command) override;
    void EndFrame() override;
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    // The page takes its own screenshots; this writes none.
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // What the last traced frame drew, one command a line (picture or text, first corner,
    // alpha, clips); asks for the next frame to be traced.
    std::string TraceFrame();

  private:
    struct TextImage {
        unsigned texture = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, int, int, int>;

    void DrawTriangles(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    void DrawQuads(unsigned texture, const float* vertices, int vertexCount,
                   const std::vector<ScreenClip>& clips);
    unsigned TextureFor(const Sprite& sprite);
    const TextImage& TextImageFor(const DrawCommand& command, int pixelSize, int wrapWidth);
    void EvictTextImages();
    void ReportOnce(const std::string& message);

    Log& log_;
    int context_ = 0;
    unsigned program_ = 0;
    unsigned buffer_ = 0;
    unsigned white_ = 0;
    int sizeUniform_ = -1;
    int width_ = 0;
    int height_ = 0;
    bool inFrame_ = false;
    std::uint64_t frame_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::map<TextKey, TextImage> textImages_;
    bool reported_ = false;
    bool tracing_ = false;
    std::string trace_;
    std::string lastTrace_;
};

}  // namespace eng
