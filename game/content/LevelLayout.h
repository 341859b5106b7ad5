#pragma once

#include <string>
#include <vector>

#include "game/content/FurnitureItemData.h"
#include "game/content/FurnitureTable.h"

namespace game {

// A level layout file as read, kept by the resources for the run so a level opened again is not
// read again: its top-level elements, its elements that name a parent (in file order), and for a
// broken file the error that stopped the reading after them.
struct LevelLayout {
    FurnitureTable elements;
    std::vector<FurnitureItemData> children;
    std::string error;

    // Never raises: a broken file keeps what was read before the fault, and the fault.
    static LevelLayout Parse(const std::string& data, const std::string& path);
};

}  // namespace game
