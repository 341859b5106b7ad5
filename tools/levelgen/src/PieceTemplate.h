#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelgen/src/AnimalArt.h"
#include "tools/levelgen/src/SolverNames.h"

namespace levelgen {

// The piece template AnimationModel/<Name>: the root's pivot at the centre of the cell "Image"
// (the most central cell),
// cells "Image", "Image1", … of 48 × 48 units anchored at the root's lower-left corner, and the
// animated animal "Animale" last.
class PieceTemplate {
  public:
    static nlohmann::ordered_json Build(const AnimalArt& art);

    // The piece a template describes, checked against the rules the game relies on. Throws
    // std::runtime_error naming the object that breaks them.
    static PieceShape Read(const nlohmann::ordered_json& doc);
    // The skeleton path of the template's "Animale".
    static std::string SkeletonPath(const nlohmann::ordered_json& doc);
};

}  // namespace levelgen
