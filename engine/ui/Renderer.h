#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Sprite.h"

namespace eng {

// Screen positions are pixels with (0, 0) at the lower-left corner, y up.
struct DrawVertex {
    Vec2 position;
    Vec2 uv;  // 0..1 over the sprite, (0, 0) its top-left pixel
    Color color;
};

// Drawing is kept inside `rect` (a mask), or, with `outside`, only outside it (a hole: a stencil
// comparison "not equal" over what a mask wrote).
struct ScreenClip {
    Rect rect;
    bool outside = false;
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // in the text's local units
    Color color;
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;
};

// One thing to draw, in drawing order (later on top).
struct DrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;

    // Triangles: textured by `sprite` (or plain colour when null), vertex colours multiply.
    std::shared_ptr<const Sprite> sprite;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Text (UTF-8, Chinese included): laid out inside `rect` (local units) by `style`, then
    // placed on the screen by `transform` (local units to screen pixels; rotation and scale
    // included).
    std::string text;
    TextStyle style;
    Rect rect;
    Affine2D transform;

    std::vector<ScreenClip> clips;  // every one of them applies
};

// The drawing back end: a window's renderer, or the offscreen one of headless screenshots.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(int widthPixels, int heightPixels, Color clear) = 0;
    virtual void Submit(const DrawCommand& command) = 0;
    virtual void EndFrame() = 0;
    // Size in local units of text laid out with `style`, wrapped at `wrapWidth` when style.wrap.
    virtual Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) = 0;
    // Writes the last finished frame as PNG; false (and nothing written) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace eng
