/*
 * Numbers nine positions row by row in a grid of three by three, and gets each one's fractions
 * across and down from that number by arithmetic.
 */
#pragma once

#include "engine/ui/NamedEnum.h"

namespace eng {

// Where a text or a group of children sits inside its rectangle.
enum class TextAnchor {
    // The order matters: the fraction functions rely on values from 0 to 8, three to a row, so
    // inserting or moving an entry shifts the results.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline float HorizontalFraction(TextAnchor a) {
    // The remainder is the column: LowerCenter is 7, and 7 % 3 = 1 gives 0.5.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float VerticalFractionFromTop(TextAnchor a) {
    // Integer division gives the row: 7 / 3 = 2 gives 1, the bottom.
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

template <>
struct EnumNames<TextAnchor> {
    // Pairs each name with its value explicitly, so this list does not depend on the enum's order.
    static constexpr std::array values{std::pair{"UpperLeft", TextAnchor::UpperLeft},
                                       std::pair{"UpperCenter", TextAnchor::UpperCenter},
                                       std::pair{"UpperRight", TextAnchor::UpperRight},
                                       std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
                                       std::pair{"MiddleCenter", TextAnchor::MiddleCenter},
                                       std::pair{"MiddleRight", TextAnchor::MiddleRight},
                                       std::pair{"LowerLeft", TextAnchor::LowerLeft},
                                       std::pair{"LowerCenter", TextAnchor::LowerCenter},
                                       std::pair{"LowerRight", TextAnchor::LowerRight}};
};

}  // namespace eng
