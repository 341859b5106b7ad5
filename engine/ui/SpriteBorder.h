#pragma once

#include "engine/core/FieldReader.h"

namespace eng {

// The border of a 9-sliced picture in sprite pixels: the parts along each edge that keep their
// size when the picture is stretched. In templates "border": [left, bottom, right, top].
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

template <>
struct FieldReader<SpriteBorder> {
    static void Read(const Json& value, SpriteBorder& out, LoadContext& ctx) {
        detail::ExpectArray(value, 4, 4, ctx);
        const SpriteBorder border{detail::NumberAt(value, 0, ctx), detail::NumberAt(value, 1, ctx),
                                  detail::NumberAt(value, 2, ctx), detail::NumberAt(value, 3, ctx)};
        if (border.left < 0 || border.bottom < 0 || border.right < 0 || border.top < 0) {
            throw EngineError(ctx.Where() + ": a border cannot be negative");
        }
        out = border;
    }
};

}  // namespace eng
