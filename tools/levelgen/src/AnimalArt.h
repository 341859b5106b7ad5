#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelgen/src/AnimalBody.h"
#include "tools/levelgen/src/AnimalDesign.h"
#include "tools/levelgen/src/Raster.h"

namespace levelgen {

struct SkeletonBone {
    std::string name;
    std::string parent;  // empty for the root
    Vec2 at;             // rest position in the parent's space
};

// One picture of the skeleton, drawn at `centre` of its bone.
struct SkeletonSlot {
    std::string name;
    std::string bone;
    Image picture;  // AnimalArt::kPixelsPerUnit pixels per unit
    Vec2 centre;
    double width = 0;
    double height = 0;
};

// Everything drawn for one animal: its picture parts, its bones and its idle motion.
struct AnimalArt {
    static constexpr double kPixelsPerUnit = 2.0;
    static constexpr double kCellUnits = 48.0;

    AnimalDesign entry;
    AnimalBody body;
    // The drawing rectangle in piece units: (0, 0) is the lower-left corner of the piece's
    // bounding box, one cell is 48 units.
    Bounds drawing;
    std::vector<SkeletonBone> bones;  // parents first; positions in skeleton space
    std::vector<SkeletonSlot> slots;  // in drawing order
    double motionSeconds = 2.4;

    double Width() const { return drawing.maxX - drawing.minX; }
    double Height() const { return drawing.maxY - drawing.minY; }
    // The centre of the drawing rectangle in piece units: the skeleton's origin.
    Vec2 Centre() const {
        return {(drawing.minX + drawing.maxX) / 2, (drawing.minY + drawing.maxY) / 2};
    }

    // The skeleton document (AnimationModel/<Name>/Skeleton).
    nlohmann::ordered_json Skeleton() const;
    // All slots composed in their rest pose, the size of the drawing rectangle.
    Image RestPose() const;
};

}  // namespace levelgen
