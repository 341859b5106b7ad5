#pragma once

#include <array>
#include <string>

#include "tools/uiskin/src/Raster.h"

namespace uiskin {

// One shared picture: its file name (without .png), its pixels and, for 9-sliced pictures,
// the border in pixels as left, bottom, right, top.
struct SkinPicture {
    std::string name;
    Image image;
    bool sliced = false;
    std::array<int, 4> border{0, 0, 0, 0};
};

}  // namespace uiskin
