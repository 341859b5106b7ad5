/*
 * Tests whether a 9-sliced picture can be stretched without visible change. The first column and
 * the first row between the borders serve as references, and the other middle ones must match them
 * along their full length. Each one that doesn't adds a single message; an empty list means that
 * nothing was found or the picture isn't sliced.
 */
#include "tools/uiskin/src/SliceCheck.h"

#include <cmath>

namespace uiskin {
namespace {

// Colour channels may drift this much (0..1) along a stretch: a faint gradient is fine. Alpha,
// which shapes the corners, must hold to within one 8-bit step.
constexpr float kColourDrift = 6.0f / 255;
constexpr float kAlphaDrift = 1.5f / 255;

bool Alike(Rgba a, Rgba b) {
    if (std::abs(a.a - b.a) > kAlphaDrift) {
        return false;
    }
    // Colour hardly shows at such low alpha, so two nearly clear pixels match whatever their
    // colours.
    if (a.a < 0.02f && b.a < 0.02f) {
        return true;
    }
    return std::abs(a.r - b.r) <= kColourDrift && std::abs(a.g - b.g) <= kColourDrift &&
           std::abs(a.b - b.b) <= kColourDrift;
}

std::string Where(const SkinPicture& picture, const char* what, int at) {
    return picture.name + ": " + what + " " + std::to_string(at) +
           " differs from the first one between the borders";
}

}  // namespace

std::vector<std::string> SliceCheck::Problems(const SkinPicture& picture) {
    std::vector<std::string> problems;
    if (!picture.sliced) {
        return problems;
    }
    const Image& image = picture.image;
    const auto [left, bottom, right, top] = picture.border;
    const int width = image.Width();
    const int height = image.Height();
    if (left + right >= width || top + bottom >= height) {
        problems.push_back(picture.name + ": the borders leave no middle to stretch");
        return problems;
    }
    // With width 100 and side borders of 20, column 20 is the reference and 21 to 79 are compared.
    for (int x = left + 1; x < width - right; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!Alike(image.At(x, y), image.At(left, y))) {
                problems.push_back(Where(picture, "column", x));
                break;
            }
        }
    }
    // Rows count downwards, so the first middle row is `top`, not `bottom`.
    for (int y = top + 1; y < height - bottom; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!Alike(image.At(x, y), image.At(x, top))) {
                problems.push_back(Where(picture, "row", y));
                break;
            }
        }
    }
    return problems;
}

}  // namespace uiskin
