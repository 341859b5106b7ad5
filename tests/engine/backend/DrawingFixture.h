/*
 * Builds draw commands for quads and text and reads saved screenshots back as pixels. A test
 * submits the commands to a renderer, saves the frame under a name from ShotPath and opens that
 * file as a Shot, whose accessors flip the row so that checks use the same y-up coordinates as the
 * commands. ShotPath works only inside a running test and needs BACKEND_TEST_OUTPUT defined by the
 * build.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Renderer.h"

// Builders of raw draw commands and a reader of saved screenshots.
namespace drawing {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// Lets a failed comparison print the channel values instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline eng::DrawCommand Quad(eng::Rect r, eng::Color color,
                             std::shared_ptr<const eng::Sprite> sprite = {}) {
    eng::DrawCommand command;
    command.sprite = std::move(sprite);
    const float left = r.x;
    const float right = r.x + r.width;
    const float bottom = r.y;
    const float top = r.y + r.height;
    // Clockwise from the top left. Texture v is 0 at the top edge although y grows upwards, so the
    // first row of a sprite's pixels shows at the top.
    command.vertices = {{{left, top}, {0, 0}, color},
                        {{right, top}, {1, 0}, color},
                        {{right, bottom}, {1, 1}, color},
                        {{left, bottom}, {0, 1}, color}};
    // Two triangles sharing the diagonal from top left to bottom right.
    command.indices = {0, 1, 2, 0, 2, 3};
    return command;
}

// The quad turned by `degrees` (counter-clockwise) about its centre.
inline eng::DrawCommand RotatedQuad(eng::Rect r, float degrees, eng::Color color) {
    eng::DrawCommand command = Quad(r, color);
    const eng::Vec2 centre = r.Center();
    const float a = degrees * eng::kDegToRad;
    for (auto& v : command.vertices) {
        // The offset is copied before the position is overwritten, since both new coordinates need
        // both old ones. For {60, 65, 80, 20} turned by 90 degrees, the top left is (-40, 10) from
        // the centre, becomes (-10, -40) and lands at (90, 35).
        const eng::Vec2 d = v.position - centre;
        v.position = {centre.x + d.x * std::cos(a) - d.y * std::sin(a),
                      centre.y + d.x * std::sin(a) + d.y * std::cos(a)};
    }
    return command;
}

inline eng::DrawCommand Label(std::string text, eng::Rect rect, eng::TextStyle style,
                              eng::Affine2D transform = {}) {
    eng::DrawCommand command;
    command.kind = eng::DrawCommand::Kind::Text;
    command.text = std::move(text);
    command.rect = rect;
    command.style = style;
    command.transform = transform;
    return command;
}

// A decoded screenshot, addressed in screen pixels (y up).
class Shot {
  public:
    explicit Shot(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        image_ = eng::Sprite::Decode(bytes, file.filename().string());
    }
    int width() const { return image_->width(); }
    int height() const { return image_->height(); }
    Rgb At(int x, int yUp) const {
        // Image rows run from the top: in a 200 by 150 shot, (20, 10) is row 139, pixel 27820,
        // byte 111280. The caller keeps x and yUp inside the image, as the index is used as
        // computed.
        const auto row = static_cast<std::size_t>(height() - 1 - yUp);
        const std::size_t i =
            (row * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)) * 4;
        const auto& p = image_->pixels();
        return {p[i], p[i + 1], p[i + 2]};
    }
    std::uint8_t AlphaAt(int x, int yUp) const {
        return image_->pixels()[(static_cast<std::size_t>(height() - 1 - yUp) *
                                     static_cast<std::size_t>(width()) +
                                 static_cast<std::size_t>(x)) *
                                    4 +
                                3];
    }
    // Pixels darker than `threshold` (all channels) inside and outside a rectangle, and the
    // bounding box of all of them.
    struct Ink {
        int inside = 0;
        int outside = 0;
        // The box starts inverted so that the first dark pixel sets all four sides. With no dark
        // pixel the width and height stay far below zero, so a test asking for a minimum size
        // fails instead of passing on a blank picture.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        // Both ends are part of the box, hence the one: a single column has width 1.
        int Width() const { return maxX - minX + 1; }
        int Height() const { return maxY - minY + 1; }
    };
    Ink Dark(eng::Rect within, int threshold = 128) const {
        Ink ink;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const Rgb c = At(x, y);
                if (c.r >= threshold || c.g >= threshold || c.b >= threshold) {
                    continue;
                }
                const bool in = x >= within.x && x < within.x + within.width && y >= within.y &&
                                y < within.y + within.height;
                (in ? ink.inside : ink.outside)++;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
        return ink;
    }

  private:
    std::shared_ptr<const eng::Sprite> image_;
};

// Where a test leaves its screenshots (kept, so they can be looked at).
inline std::filesystem::path ShotPath(const std::string& name) {
    // Null when no test is running, so this cannot be called from a static initialiser. The
    // suite's name becomes the folder, which keeps equal shot names in different suites apart;
    // within one suite the same name overwrites the earlier picture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        std::filesystem::path(BACKEND_TEST_OUTPUT) / info->test_suite_name();
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

inline const eng::Color kRed{1, 0, 0, 1};
inline const eng::Color kGreen{0, 1, 0, 1};
inline const eng::Color kBlue{0, 0, 1, 1};
inline const eng::Color kWhite{1, 1, 1, 1};
inline const eng::Color kBlack{0, 0, 0, 1};

}  // namespace drawing
