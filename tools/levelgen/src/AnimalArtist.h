#pragma once

#include "tools/levelgen/src/AnimalArt.h"
#include "tools/levelgen/src/AnimalDesign.h"

namespace levelgen {

// Draws an animal whose soft body fills its piece's cells, with its face on the pivot cell, and
// rigs it for its idle motion.
class AnimalArtist {
  public:
    // `variant` shifts the motion's timing so that neighbouring pieces do not move in step.
    static AnimalArt Draw(const AnimalDesign& entry, int variant);
};

}  // namespace levelgen
