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

// One thing to draw, in drawing order (later on top). The user-interface system sends the
// commands of every active canvas each drawn frame, between BeginFrame and EndFrame:
// - positions are screen pixels of the BeginFrame size, origin lower-left, y up (a window's
//   renderer flips y: top = height - y);
// - colours are 0..1 and may exceed 1 (clamp them); alpha is already multiplied by fades and
//   canvas groups, and nothing fully transparent is sent;
// - triangles are listed by `indices` (a quad is 1 2 3, 1 3 0 over lower-left, upper-left,
//   upper-right, lower-right: split along the upper-left to lower-right diagonal) and may be
//   rotated or sheared;
// - `clips` are screen rectangles (same pixels, y up): draw only inside each, or only outside
//   each one marked `outside`; both kinds can be met on one command.
struct DrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;

    // Triangles: textured by `sprite` (or plain colour when null), vertex colours multiply.
    std::shared_ptr<const Sprite> sprite;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Text (UTF-8, Chinese included): laid out inside `rect` (local units, y up, usually not
    // starting at (0, 0): the label's pivot is the origin) by `style` (size in local units,
    // alignment within the rect, wrapping at the rect's width, lines going down from the top),
    // then placed on the screen by `transform` (local units to screen pixels; rotation and scale
    // included, so the font's pixel size is style.size times the transform's scale).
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
    // Makes the texture of a decoded picture now, ahead of its first drawing, so the frame that
    // first draws it does not pay for it. False where textures are made only when drawn.
    virtual bool UploadAhead(const Sprite&) { return false; }
};

}  // namespace eng
