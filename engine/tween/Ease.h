#pragma once

namespace eng {

// How a tween's progress runs from 0 to 1 over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // fast start, slowing down: the default of property tweens
    InOutQuad,
    OutCubic,
    InBack,   // pulls back a little before it goes
    OutBack,  // overshoots the end a little, then settles
};

// The eased progress for a linear progress t; t is clamped to [0, 1]. The back eases leave
// [0, 1] on the way, so a value tween overshoots.
float Evaluate(Ease ease, float t);

}  // namespace eng
