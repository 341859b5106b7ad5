#include "engine/ui/Image.h"

#include <algorithm>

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
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect_ || !sprite_ || sprite_->height() == 0 || rect.height == 0) {
        return rect;
    }
    const float spriteRatio =
        static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
    const float rectRatio = rect.width / rect.height;
    const RectTransform* rt = rectTransform();
    const Vec2 pivot = rt != nullptr ? rt->pivot() : Vec2{0.5f, 0.5f};
    Rect r = rect;
    if (rectRatio > spriteRatio) {
        r.width = rect.height * spriteRatio;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / spriteRatio;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

void Image::PopulateDraw(DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    Rect r = DrawRect(rt->rect());
    Rect uv{0, 0, 1, 1};
    if (type_ == Type::Filled) {
        const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
        if (fillMethod_ == FillMethod::Horizontal) {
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
