#pragma once

#include <vector>

#include "tools/uiskin/src/SkinPicture.h"

namespace uiskin {

// The stretchable pictures: panel, buttons, pill, tip bubble and the overlay square. Every edge
// is straight between the corners, so the 9-slice stretch keeps them clean.
class SlicedArtist {
  public:
    static std::vector<SkinPicture> All();

    static SkinPicture Panel();
    static SkinPicture Button(const char* name, Rgba face, Rgba edge);
    static SkinPicture Pill();
    static SkinPicture Bubble();
    static SkinPicture Overlay();
};

}  // namespace uiskin
