/*
 * Holds one straight-alpha colour and derives others from it by value. Hex and ToHex convert to
 * and from packed 0xRRGGBB, and the mixing methods work on each channel separately without
 * clamping, so amounts should stay within 0 to 1.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace raster {

// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;

    // 0xFF8000 gives red 1, green 128 / 255 and blue 0.
    static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards black by `amount` (0 to 1), keeping a little warmth.
    constexpr Rgba Darker(float amount) const {
        // At amount 1 the result is (0.06, 0.02, 0.04), not pure black.
        return {r * (1 - amount) + 0.06f * amount, g * (1 - amount) + 0.02f * amount,
                b * (1 - amount) + 0.04f * amount, a};
    }
    constexpr Rgba Lighter(float amount) const {
        return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    }
    static constexpr Rgba Mix(Rgba x, Rgba y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // Alpha is dropped. Adding 0.5 rounds to nearest, so a colour made by Hex returns its original
    // number.
    std::uint32_t ToHex() const {
        auto channel = [](float v) {
            return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        return (channel(r) << 16) | (channel(g) << 8) | channel(b);
    }
};

}  // namespace raster
