/*
 * Stores pictures as premultiplied floats and composites, transforms and converts them. Straight
 * colours are premultiplied on the way in, by FromRgba8 and Blend, and divided by alpha on the way
 * out, by At and ToRgba8. In between, drawing and averaging can work on the four channels alike.
 * Transforms such as turning and slicing return a new picture and leave this one as it was.
 */
#include "tools/raster/Image.h"

#include <algorithm>
#include <cmath>

namespace raster {

// All channels start at 0, so a new picture is fully clear.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Reads width × height × 4 bytes from `pixels` without checking, so the caller must supply that
// many.
Image Image::FromRgba8(int width, int height, const std::uint8_t* pixels) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels_.size(); i += 4) {
        const float a = pixels[i + 3] / 255.0f;
        image.pixels_[i] = pixels[i] / 255.0f * a;
        image.pixels_[i + 1] = pixels[i + 1] / 255.0f * a;
        image.pixels_[i + 2] = pixels[i + 2] / 255.0f * a;
        image.pixels_[i + 3] = a;
    }
    return image;
}

void Image::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) {
        return;
    }
    // Coverage and the colour's own alpha combine into one weight. Opaque red at coverage 0.5 over
    // a clear pixel stores (0.5, 0, 0, 0.5), which At reads back as pure red with alpha 0.5.
    const float a = std::min(coverage, 1.0f) * colour.a;
    float* p = Pixel(x, y);
    const float keep = 1.0f - a;
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Image::Draw(const Image& source, int x, int y, float opacity) {
    // Clips in source coordinates, so the offset may be negative or run past the edge. With x =
    // -3, source column 3 lands on column 0; without any overlap the loops don't run.
    const int fromX = std::max(0, -x);
    const int fromY = std::max(0, -y);
    const int toX = std::min(source.width_, width_ - x);
    const int toY = std::min(source.height_, height_ - y);
    for (int sy = fromY; sy < toY; ++sy) {
        for (int sx = fromX; sx < toX; ++sx) {
            const float* s = source.Pixel(sx, sy);
            float* d = Pixel(sx + x, sy + y);
            // The source is already premultiplied, so it is scaled by opacity only and not by its
            // alpha again.
            const float keep = 1.0f - s[3] * opacity;
            for (int c = 0; c < 4; ++c) {
                d[c] = s[c] * opacity + d[c] * keep;
            }
        }
    }
}

Rgba Image::At(int x, int y) const {
    const float* p = Pixel(x, y);
    // A clear pixel has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (p[3] <= 0.0f) {
        return {0, 0, 0, 0};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Image Image::TurnedClockwise(int turns) const {
    // Brings any count into 0 to 3, negative ones too: -1 becomes 3, one turn anticlockwise.
    const int quarter = ((turns % 4) + 4) % 4;
    const bool sideways = quarter % 2 == 1;
    Image out(sideways ? height_ : width_, sideways ? width_ : height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int ox = x;
            int oy = y;
            switch (quarter) {
                case 1:
                    // The top row becomes the right column: (0, 0) moves to (height - 1, 0).
                    ox = height_ - 1 - y;
                    oy = x;
                    break;
                case 2:
                    ox = width_ - 1 - x;
                    oy = height_ - 1 - y;
                    break;
                case 3:
                    ox = y;
                    oy = width_ - 1 - x;
                    break;
                default:
                    break;
            }
            std::copy_n(Pixel(x, y), 4, out.Pixel(ox, oy));
        }
    }
    return out;
}

Image Image::Shrunk(int factor) const {
    // Integer division drops leftover columns and rows: width 10 with factor 4 gives 2, and the
    // last two columns are not read. The factor must be at least 1.
    Image out(width_ / factor, height_ / factor);
    const float area = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    // Averaging premultiplied values weights colour by alpha, so clear pixels
                    // don't darken the edges.
                    const float* p = Pixel(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            float* o = out.Pixel(x, y);
            for (int c = 0; c < 4; ++c) {
                o[c] = sum[c] / area;
            }
        }
    }
    return out;
}

Image Image::Cropped(int x, int y, int width, int height) const {
    Image out(width, height);
    // Draw clips, so parts of the crop outside this picture stay clear.
    out.Draw(*this, -x, -y);
    return out;
}

std::vector<std::uint8_t> Image::ToRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size());
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const std::uint8_t alpha = byte(pixels_[i + 3]);
        out[i + 3] = alpha;
        // Tested after rounding, so the divisions below run only when alpha is about 0.002 or
        // more.
        if (alpha == 0) {
            continue;
        }
        const float a = pixels_[i + 3];
        out[i] = byte(pixels_[i] / a);
        out[i + 1] = byte(pixels_[i + 1] / a);
        out[i + 2] = byte(pixels_[i + 2] / a);
    }
    return out;
}

Image Image::Tinted(Rgba colour) const {
    Image out = *this;
    const float tint[4] = {colour.r, colour.g, colour.b, colour.a};
    for (std::size_t i = 0; i < out.pixels_.size(); ++i) {
        out.pixels_[i] *= tint[i % 4];
    }
    return out;
}

void Image::Scale(int x, int y, float keep) {
    float* p = Pixel(x, y);
    for (int c = 0; c < 4; ++c) {
        p[c] *= keep;
    }
}

namespace {

// The source pixel of a 9-sliced stretch along one axis.
int SliceSource(int at, int size, int source, int low, int high) {
    // The near border is copied one to one.
    if (at < low) {
        return at;
    }
    // The far border is counted from the end, so its last pixel meets the source's last pixel.
    if (at >= size - high) {
        return source - (size - at);
    }
    // With size 10, source 6 and borders of 2, targets 2 to 7 share source pixels 2 and 3: target
    // 4 takes 2, target 7 takes 3. The lower limit of 1 keeps the division valid when the borders
    // leave no middle.
    const int middle = std::max(1, source - low - high);
    const int stretched = std::max(1, size - low - high);
    return low + std::min(middle - 1, (at - low) * middle / stretched);
}

}  // namespace

Image Image::Sliced(int width, int height, int left, int bottom, int right, int top) const {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows run from the top, so the top border is the low one here.
        const int sy = SliceSource(y, height, height_, top, bottom);
        for (int x = 0; x < width; ++x) {
            const int sx = SliceSource(x, width, width_, left, right);
            std::copy_n(Pixel(sx, sy), 4, out.Pixel(x, y));
        }
    }
    return out;
}

}  // namespace raster
