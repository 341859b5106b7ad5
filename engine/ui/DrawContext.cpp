/*
 * Turns shapes in local units into draw commands appended to the caller's list, with the group
 * opacity already multiplied into their colours. Quads and triangles are mapped to the screen
 * here, vertex by vertex, while text keeps its local rectangle and carries the transform along, so
 * pixel rounding applies to the first two only. Each command takes its own copy of the clips.
 */
#include "engine/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace eng {

DrawContext::DrawContext(std::vector<DrawCommand>& out, const Affine2D& toScreen, float groupAlpha,
                         std::vector<ScreenClip> clips, bool pixelPerfect, Renderer* renderer)
    : out_(out),
      toScreen_(toScreen),
      groupAlpha_(groupAlpha),
      clips_(std::move(clips)),
      pixelPerfect_(pixelPerfect),
      renderer_(renderer) {}

Color DrawContext::Final(Color c) const {
    c.a *= groupAlpha_;
    return c;
}

Vec2 DrawContext::ToScreen(Vec2 local) const {
    const Vec3 p = toScreen_.Apply({local.x, local.y, 0});
    if (pixelPerfect_) {
        return {std::round(p.x), std::round(p.y)};
    }
    return p.xy();
}

void DrawContext::AddQuad(const Rect& local, const std::shared_ptr<const Sprite>& sprite,
                          const Rect& uv, Color color) {
    const Color c = Final(color);
    if (c.a <= 0 || local.width == 0 || local.height == 0) {
        return;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Triangles;
    command.sprite = sprite;
    // Texture y runs down while local y runs up, so v0, the top of the sprite part, goes to the
    // corners at local.y + local.height.
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    command.vertices = {
        {ToScreen({local.x, local.y}), {u0, v1}, c},
        {ToScreen({local.x, local.y + local.height}), {u0, v0}, c},
        {ToScreen({local.x + local.width, local.y + local.height}), {u1, v0}, c},
        {ToScreen({local.x + local.width, local.y}), {u1, v1}, c},
    };
    // Split along the upper-left to lower-right diagonal: SDL's software renderer copies such a
    // pair as one rectangle instead of rasterising two triangles.
    command.indices = {1, 2, 3, 1, 3, 0};
    command.clips = clips_;
    out_.push_back(std::move(command));
}

void DrawContext::AddTriangles(const std::shared_ptr<const Sprite>& sprite,
                               const std::vector<Vec2>& local, const std::vector<Vec2>& uvs,
                               const std::vector<Color>& colors,
                               const std::vector<std::uint32_t>& indices, Color tint) {
    if (local.empty() || indices.empty()) {
        return;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Triangles;
    command.sprite = sprite;
    command.vertices.reserve(local.size());
    bool visible = false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        // Short colour or uv lists are allowed: missing entries become white and (0, 0).
        const Color base = i < colors.size() ? colors[i] : Color::White();
        const Color c = Final({base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
        visible = visible || c.a > 0;
        command.vertices.push_back({ToScreen(local[i]), i < uvs.size() ? uvs[i] : Vec2{}, c});
    }
    // One vertex with some opacity is enough to keep the whole mesh, so a fade to transparent
    // still draws.
    if (!visible) {
        return;
    }
    command.indices = indices;
    command.clips = clips_;
    out_.push_back(std::move(command));
}

void DrawContext::AddText(std::string text, TextStyle style, const Rect& local) {
    style.color = Final(style.color);
    if (text.empty() || style.color.a <= 0) {
        return;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.text = std::move(text);
    command.style = style;
    command.rect = local;
    command.transform = toScreen_;
    command.clips = clips_;
    out_.push_back(std::move(command));
}

Vec2 DrawContext::MeasureText(std::string_view text, const TextStyle& style,
                              float wrapWidth) const {
    if (renderer_ != nullptr) {
        return renderer_->MeasureText(text, style, wrapWidth);
    }
    return EstimateTextSize(text, style, wrapWidth);
}

// With size 10, wrapping on and wrapWidth 12, "abc" advances 5.5 a letter: two letters fit at 11,
// the third would reach 16.5 and starts a new line, giving width 11 and two lines. Breaks fall
// between characters, with no regard for words.
Vec2 EstimateTextSize(std::string_view text, const TextStyle& style, float wrapWidth) {
    float widest = 0;
    float line = 0;
    int lines = text.empty() ? 0 : 1;
    for (const char32_t cp : DecodeUtf8(text)) {
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        const float advance = cp >= 0x2E80 ? style.size : style.size * 0.55f;
        // The line > 0 test lets a character wider than wrapWidth stand alone on its line instead
        // of leaving an empty line before it.
        if (style.wrap && wrapWidth > 0 && line > 0 && line + advance > wrapWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
    }
    // The last line has no newline after it to record its width, so it is measured here.
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * style.size * style.lineSpacing};
}

}  // namespace eng
