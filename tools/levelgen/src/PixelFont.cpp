/*
 * Turns text into small rectangles with stb_easy_font and fills them pixel by pixel in the
 * caller's colour. Drawing and measuring both multiply the font's own units by the same scale, so
 * a caption can be placed from its measured width.
 */
#include "tools/levelgen/src/PixelFont.h"

#include <cmath>
#include <vector>

#include <stb/stb_easy_font.h>

namespace levelgen {

void PixelFont::Draw(Image& image, const std::string& text, int x, int y, int scale, Rgba colour) {
    // The library takes a mutable, zero-terminated char pointer, hence the copy.
    std::vector<char> characters(text.begin(), text.end());
    characters.push_back('\0');
    std::vector<float> buffer(text.size() * 4 * 4 * 70 + 64);
    const int quads = stb_easy_font_print(0, 0, characters.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size() * sizeof(float)));
    // Each vertex is x, y, z and a packed colour: four floats.
    for (int q = 0; q < quads; ++q) {
        // A quad is 4 vertices of 4 floats, and vertices 0 and 2 are opposite corners. Rounding
        // before scaling keeps edges on whole font pixels.
        const float* v = &buffer[static_cast<std::size_t>(q) * 16];
        const int x0 = static_cast<int>(std::lround(v[0])) * scale + x;
        const int y0 = static_cast<int>(std::lround(v[1])) * scale + y;
        const int x1 = static_cast<int>(std::lround(v[8])) * scale + x;
        const int y1 = static_cast<int>(std::lround(v[9])) * scale + y;
        for (int py = y0; py < y1; ++py) {
            for (int px = x0; px < x1; ++px) {
                image.Blend(px, py, colour, 1.0f);
            }
        }
    }
}

int PixelFont::Width(const std::string& text, int scale) {
    std::vector<char> characters(text.begin(), text.end());
    characters.push_back('\0');
    return stb_easy_font_width(characters.data()) * scale;
}

}  // namespace levelgen
