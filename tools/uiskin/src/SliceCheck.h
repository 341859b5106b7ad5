#pragma once

#include <string>
#include <vector>

#include "tools/uiskin/src/SkinPicture.h"

namespace uiskin {

// Checks that a sliced picture stretches cleanly with its border: everything between the
// corners must be the same along the stretch (columns between the left and right borders alike,
// rows between the top and bottom borders alike, give or take a faint gradient), so no part of
// a rounded corner or a shadow's bend lies outside the corners.
class SliceCheck {
  public:
    // The problems found, each naming the picture; empty when it is clean.
    static std::vector<std::string> Problems(const SkinPicture& picture);
};

}  // namespace uiskin
