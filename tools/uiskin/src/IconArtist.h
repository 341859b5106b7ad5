#pragma once

#include <vector>

#include "tools/uiskin/src/SkinPicture.h"

namespace uiskin {

// The 128 × 128 icons: white line art on a clear ground, tinted by the image colour (cocoa on
// light backgrounds, white on buttons).
class IconArtist {
  public:
    static std::vector<SkinPicture> All();
};

}  // namespace uiskin
