#pragma once

#include <string>

#include "engine/core/Json.h"

namespace game {

// One element of a level layout: a board block, an obstacle, the background.
class FurnitureItemData {
  public:
    // Reads the element's members ("x", "y", "width", "height" as numbers or numeric text,
    // "Parent", "CanClick"); the element takes the name of its slot. A number that does not parse
    // or a "CanClick" that is not a boolean raises, naming the element and the member.
    FurnitureItemData(const eng::Json& members, const std::string& name);

    std::string skinName;
    std::string Parent;
    float pos_x = 0;
    float pos_y = 0;
    float width = 0;
    float height = 0;
    bool CanClick = false;
    bool IsDefault = false;  // the element has a "CanClick" member at all
};

}  // namespace game
