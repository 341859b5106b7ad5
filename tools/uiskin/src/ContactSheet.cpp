/*
 * Lays the finished pictures out on one tall page so that they can be judged by eye. Drawing runs
 * from the top down: stretched pictures beside their originals, then the icons on three grounds,
 * then the logo and the hand. The position x, y is shared by these parts, so each part must move y
 * past what it drew before the next one starts. Pictures are looked up by name, which ties this
 * code to the names the artists give them.
 */
#include "tools/uiskin/src/ContactSheet.h"

#include <algorithm>

#include "tools/uiskin/src/Palette.h"
#include "tools/uiskin/src/Raster.h"

namespace uiskin {
namespace {

namespace p = palette;

struct Stretch {
    const char* name;
    int width;
    int height;
    Rgba tint;
};

// Sizes the screens use: a popup panel, buttons, a counter pill and a tip.
constexpr Stretch kStretches[] = {{"Panel", 560, 360, p::White},
                                  {"ButtonPrimary", 400, 120, p::White},
                                  {"ButtonSecondary", 400, 96, p::White},
                                  {"ButtonGrey", 400, 120, p::White},
                                  {"Pill", 260, 80, p::White},
                                  {"Bubble", 460, 220, p::White},
                                  {"Overlay", 200, 120, Rgba::Hex(0x3A2A20, 0.55f)}};

// The name must be in the list, because the search result is dereferenced directly. The reference
// points into `pictures` and lasts only as long as that vector is left alone.
const SkinPicture& Find(const std::vector<SkinPicture>& pictures, std::string_view name) {
    return *std::find_if(pictures.begin(), pictures.end(),
                         [name](const SkinPicture& picture) { return picture.name == name; });
}

Image Stretched(const SkinPicture& picture, int width, int height) {
    const auto [left, bottom, right, top] = picture.border;
    return picture.image.Sliced(width, height, left, bottom, right, top);
}

}  // namespace

Image ContactSheet::Render(const std::vector<SkinPicture>& pictures) {
    constexpr int kWidth = 1600;
    constexpr int kHeight = 2400;
    Canvas sheet(kWidth, kHeight, 1.0);
    // The full sizes are passed as half sizes, so the rectangle runs from -800 to 2400 across and
    // its edges fall outside the page.
    sheet.Fill(Shape::RoundRect({kWidth / 2.0, kHeight / 2.0}, kWidth, kHeight, 0), p::Cream);
    Image& out = sheet.Picture();

    // Sliced pictures, stretched, in two columns; the originals beside them.
    int x = 40;
    int y = 40;
    int rowHeight = 0;
    for (const Stretch& s : kStretches) {
        const SkinPicture& picture = Find(pictures, s.name);
        // The 60 is the gap of 20 between the stretched picture and its original plus a right
        // margin of 40. A pair that would cross that margin starts a new row below the tallest
        // picture of the current one.
        if (x + s.width + picture.image.Width() + 60 > kWidth) {
            x = 40;
            y += rowHeight + 40;
            rowHeight = 0;
        }
        out.Draw(Stretched(picture, s.width, s.height).Tinted(s.tint), x, y);
        out.Draw(picture.image.Tinted(s.tint), x + s.width + 20, y);
        x += s.width + picture.image.Width() + 80;
        rowHeight = std::max({rowHeight, s.height, picture.image.Height()});
    }
    y += rowHeight + 40;

    // Icons: cocoa on the page, white on a coral button, white on a mint one.
    const SkinPicture& button = Find(pictures, "ButtonPrimary");
    const SkinPicture& mint = Find(pictures, "ButtonSecondary");
    x = 40;
    for (const SkinPicture& picture : pictures) {
        if (picture.name.rfind("Icon", 0) != 0) {
            continue;
        }
        // Icons start at 40, 210, 380 and so on; the ninth at 1400 still fits, the tenth at 1570
        // would not, so a band holds nine. Each band is three rows of 150 high.
        if (x + 140 > kWidth) {
            x = 40;
            y += 3 * 150;
        }
        out.Draw(picture.image.Tinted(p::Cocoa), x, y);
        out.Draw(Stretched(button, 140, 140), x, y + 150);
        // An icon is 128 wide and its button 140, so 6 on the left centres it across.
        out.Draw(picture.image, x + 6, y + 150);
        out.Draw(Stretched(mint, 140, 140), x, y + 300);
        out.Draw(picture.image, x + 6, y + 300);
        x += 170;
    }
    y += 3 * 150 + 20;

    // The hand and the logo on the page colour and on a dim overlay.
    const SkinPicture& hand = Find(pictures, "Hand");
    const SkinPicture& logo = Find(pictures, "Logo");
    out.Draw(logo.image, 40, y);
    Canvas dim(760, 400, 1.0);
    dim.Fill(Shape::RoundRect({380, 200}, 380, 200, 0), Rgba::Hex(0x3A2A20, 0.55f));
    out.Draw(dim.Picture(), 800, y - 20);
    out.Draw(logo.image, 820, y);
    // The logo is 720 wide and the hand 160, so (720 - 160) / 2 = 280 centres the hand below it.
    out.Draw(hand.image, 40 + 280, y + 380);
    out.Draw(hand.image, 820 + 280, y + 380);
    // `out` is a reference into `sheet`, so without the move the whole picture would be copied.
    return std::move(out);
}

}  // namespace uiskin
