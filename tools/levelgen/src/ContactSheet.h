#pragma once

#include <filesystem>

#include "tools/levelgen/src/Raster.h"

namespace levelgen {

// One picture of the shipped content: every animal with its name, and one solved level of each
// chapter, all read back from a resources folder.
class ContactSheet {
  public:
    static Image Make(const std::filesystem::path& root);
    // An animal in its rest pose, composed from its skeleton's pictures (2 pixels per unit).
    static Image AnimalPicture(const std::filesystem::path& root, const std::string& animal);
    // A level's board with its pieces placed as the solver solves it (1 pixel per unit).
    static Image SolvedLevel(const std::filesystem::path& root, int level);
};

}  // namespace levelgen
