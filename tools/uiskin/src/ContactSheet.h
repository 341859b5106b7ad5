#pragma once

#include <vector>

#include "tools/uiskin/src/SkinPicture.h"

namespace uiskin {

// One picture to look at every shared picture: the sliced ones stretched to typical sizes, the
// icons tinted cocoa on the page colour and white on a button, on light and dark grounds.
class ContactSheet {
  public:
    static Image Render(const std::vector<SkinPicture>& pictures);
};

}  // namespace uiskin
