#pragma once

#include "tools/levelgen/src/Raster.h"

namespace levelgen {

// Small shared pictures: the piece cell and the level buttons' icons.
class IconArtist {
  public:
    // Texture/Piece/Cell: a white rounded square, tinted by the game.
    static Image Cell();
    // Texture/Unlick/LevelUnfinishedIcon: a locked level.
    static Image LockedLevel();
    // Texture/Unlick/Level_Finished_Icon: an open level; the number is drawn over its middle.
    static Image OpenLevel();
};

}  // namespace levelgen
