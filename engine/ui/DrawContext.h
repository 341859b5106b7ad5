#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Renderer.h"

namespace eng {

// What one drawable is given to draw with: the map from its local units to screen pixels, the
// opacity of the canvas groups above it, the clip rectangles of the masks above it, and the list
// its commands go to.
class DrawContext {
  public:
    DrawContext(std::vector<DrawCommand>& out, const Affine2D& toScreen, float groupAlpha,
                std::vector<ScreenClip> clips, bool pixelPerfect, Renderer* renderer);

    const Affine2D& toScreen() const { return toScreen_; }
    // The same context for something placed by another map to the screen.
    DrawContext WithTransform(const Affine2D& toScreen) const {
        return DrawContext(out_, toScreen, groupAlpha_, clips_, pixelPerfect_, renderer_);
    }
    float groupAlpha() const { return groupAlpha_; }
    const std::vector<ScreenClip>& clips() const { return clips_; }

    // A rectangle in local units. `uv` is the part of the sprite, (x, y) its top-left corner in
    // 0..1 texture units. A null sprite draws plain colour. Nothing is added for an invisible
    // colour.
    void AddQuad(const Rect& local, const std::shared_ptr<const Sprite>& sprite, const Rect& uv,
                 Color color);
    // Triangles with per-vertex colours (multiplied by `tint`); positions in local units.
    void AddTriangles(const std::shared_ptr<const Sprite>& sprite, const std::vector<Vec2>& local,
                      const std::vector<Vec2>& uvs, const std::vector<Color>& colors,
                      const std::vector<std::uint32_t>& indices, Color tint);
    void AddText(std::string text, TextStyle style, const Rect& local);

    // Through the renderer when there is one, else an estimate (a CJK character is one em wide,
    // others a little over half).
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) const;

  private:
    Color Final(Color c) const;
    Vec2 ToScreen(Vec2 local) const;

    std::vector<DrawCommand>& out_;
    Affine2D toScreen_;
    float groupAlpha_;
    std::vector<ScreenClip> clips_;
    bool pixelPerfect_;
    Renderer* renderer_;
};

// The estimate DrawContext uses without a renderer.
Vec2 EstimateTextSize(std::string_view text, const TextStyle& style, float wrapWidth);

}  // namespace eng
