#pragma once

#include <cstdint>
#include <vector>

#include "tools/raster/Rgba.h"

namespace raster {

// A picture in memory: premultiplied RGBA floats, row 0 at the top.
class Image {
  public:
    Image() = default;
    Image(int width, int height);
    // From 8-bit straight RGBA rows, top row first.
    static Image FromRgba8(int width, int height, const std::uint8_t* pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `colour` over pixel (x, y) with the given coverage (0 to 1).
    void Blend(int x, int y, Rgba colour, float coverage);
    // Draws `source` over this picture with its top-left corner at (x, y).
    void Draw(const Image& source, int x, int y, float opacity = 1.0f);
    // The straight-alpha colour of a pixel.
    Rgba At(int x, int y) const;

    // Turned by quarter turns clockwise (as seen on screen).
    Image TurnedClockwise(int turns) const;
    // Every pixel multiplied by the colour, as the game tints a picture.
    Image Tinted(Rgba colour) const;
    // Multiplies the pixel (all channels) by `keep`, e.g. to cut a hole.
    void Scale(int x, int y, float keep);
    // Stretched to a new size the way a 9-sliced picture is drawn: the corners (borders in
    // pixels, left/bottom/right/top) keep their size, edges and centre stretch (nearest pixel).
    Image Sliced(int width, int height, int left, int bottom, int right, int top) const;
    // Each output pixel averages factor × factor input pixels.
    Image Shrunk(int factor) const;
    Image Cropped(int x, int y, int width, int height) const;

    // 8-bit straight RGBA, top row first; colour channels of fully clear pixels are 0.
    std::vector<std::uint8_t> ToRgba8() const;

  private:
    float* Pixel(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    const float* Pixel(int x, int y) const {
        return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<float> pixels_;
};

}  // namespace raster
