/*
 * Loads saved screenshots and measures how far two of them differ. A Screenshot decodes its file
 * once, and Compare then reads both pixel by pixel through At(), looking at red, green and blue
 * but not at alpha.
 */
#include "GalleryScreen.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

Screenshot::Screenshot(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    picture_ = eng::Sprite::Decode(bytes, file.filename().string());
}

ShotDifference Compare(const Screenshot& a, const Screenshot& b, int threshold) {
    ShotDifference result;
    // Shots of unequal size, or without width, get the highest difference instead of an error.
    if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) {
        result.meanChannelDifference = 255;
        result.shareOfDifferentPixels = 1;
        return result;
    }
    double total = 0;
    std::size_t different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a.At(x, y, c) - b.At(x, y, c));
                total += d;
                worst = std::max(worst, d);
            }
            // A pixel counts once, by its worst channel: differences of 0, 3 and 1 at threshold 2
            // add 4 to the total and 1 here.
            different += worst > threshold ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(a.width()) * a.height();
    result.meanChannelDifference = total / (pixels * 3);
    result.shareOfDifferentPixels = static_cast<double>(different) / pixels;
    return result;
}

std::filesystem::path ShotFolder() {
    const std::filesystem::path folder = GALLERY_SHOTS;
    std::filesystem::create_directories(folder);
    return folder;
}
