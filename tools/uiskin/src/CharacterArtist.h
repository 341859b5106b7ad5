#pragma once

#include "tools/uiskin/src/SkinPicture.h"

namespace uiskin {

// The full-colour pictures in the animals' look: soft fills, a darker outline of the same hue.
class CharacterArtist {
  public:
    // The tutorial's pointing hand, 160 × 160, the fingertip at pixel (58, 4) from the top-left.
    static SkinPicture Hand();
    // The logo badge, 720 × 360: a cat-eared plaque with paw prints and room for the title in
    // the middle (the title itself is drawn by the game's text).
    static SkinPicture Logo();
};

}  // namespace uiskin
