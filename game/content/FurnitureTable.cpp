/*
 * Stores layout elements in a vector and finds them by a linear scan on skinName, checking for
 * duplicates before each append.
 */
#include "game/content/FurnitureTable.h"

#include "engine/core/EngineError.h"

namespace game {

void FurnitureTable::Add(FurnitureItemData item) {
    if (Contains(item.skinName)) {
        throw eng::EngineError("layout element \"" + item.skinName + "\" appears twice");
    }
    items_.push_back(std::move(item));
}

// The pointer is valid only until the next Add or Clear.
const FurnitureItemData* FurnitureTable::Find(const std::string& name) const {
    for (const auto& item : items_) {
        if (item.skinName == name) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace game
