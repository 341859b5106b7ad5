/*
 * Turns an image's settings into quads or triangles for the DrawContext. PopulateDraw picks the
 * path: a sliced image with a sprite and a border goes through Slices and PopulateSliced as a
 * mesh, and everything else becomes one quad, fitted by DrawRect and then cut down if it is
 * filled. Positions run upwards in y while texture v runs downwards, so the vertical cases flip
 * one against the other.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetFillAmount(float value) {
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !sprite_) {
        return;
    }
    // With both anchors at one point the size delta is the whole size; with them apart, the
    // distance between them would be added to it.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
}

Rect Image::DrawRect(const Rect& rect) const {
    // The zero heights are ruled out here because both ratios below divide by them.
    if (!preserveAspect_ || !sprite_ || sprite_->height() == 0 || rect.height == 0) {
        return rect;
    }
    const float spriteRatio =
        static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
    const float rectRatio = rect.width / rect.height;
    const RectTransform* rt = rectTransform();
    const Vec2 pivot = rt != nullptr ? rt->pivot() : Vec2{0.5f, 0.5f};
    Rect r = rect;
    // The rect is too wide for the sprite, so the width shrinks and the pivot shares out the gap.
    // A 200 × 100 sprite in a 300 × 100 rect is drawn 200 wide, moved right by 50 at pivot 0.5.
    // Otherwise the height shrinks in the same way.
    if (rectRatio > spriteRatio) {
        r.width = rect.height * spriteRatio;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / spriteRatio;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

namespace {

// The two border sizes along one side of the rect, shrunk evenly when they do not fit.
std::pair<float, float> FittedBorders(float low, float high, float length) {
    const float both = low + high;
    if (both <= length || both <= 0) {
        return {low, high};
    }
    // Borders of 30 and 10 in a length of 20 scale by 0.5 to 15 and 5. A negative length counts as
    // 0.
    const float scale = std::max(length, 0.0f) / both;
    return {low * scale, high * scale};
}

}  // namespace

Image::SliceGrid Image::Slices(const Rect& rect) const {
    const float width = sprite_ ? static_cast<float>(sprite_->width()) : 1.0f;
    const float height = sprite_ ? static_cast<float>(sprite_->height()) : 1.0f;
    // A border wider than the sprite itself is held to the sprite.
    const auto [left, right] = FittedBorders(border_.left, border_.right, width);
    const auto [bottom, top] = FittedBorders(border_.bottom, border_.top, height);
    // Only the drawn sizes shrink to the rect; the texture coordinates keep the sprite's borders.
    // With borders of 20 on a 100-pixel sprite in a rect 30 wide, each drawn border is 15 but u
    // still ends at 0.2, so the corner is squeezed, not cropped.
    const auto [drawLeft, drawRight] = FittedBorders(left, right, rect.width);
    const auto [drawBottom, drawTop] = FittedBorders(bottom, top, rect.height);
    SliceGrid grid;
    grid.x = {rect.x, rect.x + drawLeft, rect.x + rect.width - drawRight, rect.x + rect.width};
    grid.y = {rect.y, rect.y + drawBottom, rect.y + rect.height - drawTop, rect.y + rect.height};
    grid.u = {0, left / width, 1 - right / width, 1};
    // Listed bottom to top like grid.y, so v falls: height 100, bottom 10 and top 20 give 1, 0.9,
    // 0.2, 0.
    grid.v = {1, 1 - bottom / height, top / height, 0};
    return grid;
}

void Image::PopulateSliced(DrawContext& context, const Rect& rect) const {
    const SliceGrid grid = Slices(rect);
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            positions.push_back({grid.x[column], grid.y[row]});
            uvs.push_back({grid.u[column], grid.v[row]});
        }
    }
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells of no size (a zero border) add nothing.
            if (grid.x[column] == grid.x[column + 1] || grid.y[row] == grid.y[row + 1]) {
                continue;
            }
            // The cell's lower-left vertex in the 4 × 4 list; adding 4 goes one row up. The middle
            // cell has corner 5 and the triangles 9, 10, 6 and 9, 6, 5.
            const auto corner = static_cast<std::uint32_t>(row * 4 + column);
            indices.insert(indices.end(),
                           {corner + 4, corner + 5, corner + 1, corner + 4, corner + 1, corner});
        }
    }
    context.AddTriangles(sprite_, positions, uvs, {}, indices, drawColor());
}

void Image::PopulateDraw(DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    // Without a sprite or border a sliced image falls through to the plain quad. Only that path
    // honours preserveAspect_, since slicing takes the whole rect.
    if (type_ == Type::Sliced && sprite_ && !border_.IsZero()) {
        PopulateSliced(context, rt->rect());
        return;
    }
    Rect r = DrawRect(rt->rect());
    Rect uv{0, 0, 1, 1};
    if (type_ == Type::Filled) {
        // Clamped again because a template writes fillAmount_ directly, without SetFillAmount.
        const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
        if (fillMethod_ == FillMethod::Horizontal) {
            // Rect and texture are cut by the same share, so the sprite is cropped, not squashed.
            // A width of 200 at 0.25 leaves 50; from the right, x moves by 150 and u starts at
            // 0.75. Any origin other than 1 counts as 0.
            const float width = r.width * amount;
            if (fillOrigin_ == 1) {
                r.x += r.width - width;
                uv.x = 1 - amount;
            }
            r.width = width;
            uv.width = amount;
        } else {
            // Texture v runs down, so a fill from the bottom keeps the lower part of the sprite.
            const float height = r.height * amount;
            if (fillOrigin_ == 1) {
                r.y += r.height - height;
            } else {
                uv.y = 1 - amount;
            }
            r.height = height;
            uv.height = amount;
        }
    }
    context.AddQuad(r, sprite_, uv, drawColor());
}

}  // namespace eng
