// uiskin: draws the shared interface pictures of resources/Texture/UI.
//   uiskin render --out resources/Texture/UI      every picture as PNG
//   uiskin contact-sheet --out sheet.png          all of them on one sheet, to look at
//   uiskin zoom --out big.png Name...             some pictures side by side, four times as big
//   uiskin check                                  every sliced picture stretches cleanly
//   uiskin borders                                the 9-slice borders, as a Markdown table
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/raster/PngFile.h"
#include "tools/uiskin/src/CharacterArtist.h"
#include "tools/uiskin/src/ContactSheet.h"
#include "tools/uiskin/src/IconArtist.h"
#include "tools/uiskin/src/SliceCheck.h"
#include "tools/uiskin/src/SlicedArtist.h"

namespace {

// Sliced pictures come first, then the icons, then the hand and the logo. Zoom and the contact
// sheet receive them in this order.
std::vector<uiskin::SkinPicture> AllPictures() {
    std::vector<uiskin::SkinPicture> pictures = uiskin::SlicedArtist::All();
    for (uiskin::SkinPicture& icon : uiskin::IconArtist::All()) {
        pictures.push_back(std::move(icon));
    }
    pictures.push_back(uiskin::CharacterArtist::Hand());
    pictures.push_back(uiskin::CharacterArtist::Logo());
    return pictures;
}

// The search starts at 2, past the program name and the command, and stops one short of the end so
// that argv[i + 1] is a real argument. A trailing --out with no value therefore counts as missing,
// and of several the first wins. The exception ends up in main, which prints it and returns 1.
std::filesystem::path OutOption(int argc, char** argv) {
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--out") {
            return argv[i + 1];
        }
    }
    throw std::runtime_error("missing --out <path>");
}

void Render(const std::filesystem::path& folder) {
    for (const uiskin::SkinPicture& picture : AllPictures()) {
        uiskin::PngFile::Write(folder / (picture.name + ".png"), picture.image);
    }
}

// The outer loop runs over the pictures, so the sheet follows the order of AllPictures, not that
// of the names. A name given twice puts its picture in twice, and one that matches nothing adds
// nothing. Panel (160 × 160) and Pill (112 × 88) become 640 × 640 and 448 × 352, on a sheet of
// 1088 × 640.
void Zoom(const std::filesystem::path& file, const std::vector<std::string_view>& names) {
    const std::vector<uiskin::SkinPicture> pictures = AllPictures();
    std::vector<uiskin::Image> chosen;
    int width = 0;
    int height = 0;
    for (const uiskin::SkinPicture& picture : pictures) {
        for (const std::string_view name : names) {
            if (picture.name == name) {
                const uiskin::Image& image = picture.image;
                // Zero borders leave no fixed corners, so the whole picture grows evenly by four.
                chosen.push_back(image.Sliced(image.Width() * 4, image.Height() * 4, 0, 0, 0, 0));
                width += chosen.back().Width();
                height = std::max(height, chosen.back().Height());
            }
        }
    }
    // With no match both sums are still 0, and the sheet becomes a single pixel.
    uiskin::Image sheet(std::max(width, 1), std::max(height, 1));
    // A coral ground shows white icons as well as the full-colour pictures.
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            sheet.Blend(x, y, uiskin::Rgba::Hex(0xFF8A65), 1.0f);
        }
    }
    // Advances by the same widths that were summed above, so the last picture ends exactly at the
    // sheet's edge.
    int x = 0;
    for (const uiskin::Image& image : chosen) {
        sheet.Draw(image, x, 0);
        x += image.Width();
    }
    uiskin::PngFile::Write(file, sheet);
}

// 0 when every sliced picture is clean, 1 (after listing the problems) otherwise.
int Check() {
    // Counting instead of returning at the first problem lets one run list them all.
    int problems = 0;
    for (const uiskin::SkinPicture& picture : uiskin::SlicedArtist::All()) {
        for (const std::string& problem : uiskin::SliceCheck::Problems(picture)) {
            std::fprintf(stderr, "uiskin: %s\n", problem.c_str());
            ++problems;
        }
    }
    return problems == 0 ? 0 : 1;
}

void PrintBorders() {
    std::printf("| picture | size | border [l, b, r, t] |\n|---|---|---|\n");
    for (const uiskin::SkinPicture& picture : uiskin::SlicedArtist::All()) {
        // The array is unpacked in the order left, bottom, right, top: the buttons' {48, 56, 48,
        // 48} has its 56 at the bottom.
        const auto [l, b, r, t] = picture.border;
        std::printf("| `%s` | %d × %d | [%d, %d, %d, %d] |\n", picture.name.c_str(),
                    picture.image.Width(), picture.image.Height(), l, b, r, t);
    }
}

// Returns 2, so a wrong call can be told from a failed check or an exception, which both give 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: uiskin render --out <folder> | contact-sheet --out <file.png> | "
                 "zoom --out <file.png> <name>... | check | borders\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string_view command = argv[1];
    try {
        if (command == "render") {
            Render(OutOption(argc, argv));
        } else if (command == "contact-sheet") {
            uiskin::PngFile::Write(OutOption(argc, argv),
                                   uiskin::ContactSheet::Render(AllPictures()));
        } else if (command == "zoom") {
            std::vector<std::string_view> names;
            // Names start at 4 because --out and its file take places 2 and 3, so for zoom the
            // option has to follow the command directly.
            for (int i = 4; i < argc; ++i) {
                names.emplace_back(argv[i]);
            }
            Zoom(OutOption(argc, argv), names);
        } else if (command == "check") {
            // Passes on its own exit code, while the drawing and printing commands fall through to
            // the 0 at the end.
            return Check();
        } else if (command == "borders") {
            PrintBorders();
        } else {
            return Usage();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "uiskin: %s\n", error.what());
        return 1;
    }
    return 0;
}
