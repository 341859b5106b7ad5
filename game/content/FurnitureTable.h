#pragma once

#include <string>
#include <vector>

#include "game/content/FurnitureItemData.h"

namespace game {

// Layout elements by name, kept in the order they were added (the board builds in that order).
class FurnitureTable {
  public:
    using const_iterator = std::vector<FurnitureItemData>::const_iterator;

    // Raises when the name is taken already.
    void Add(FurnitureItemData item);
    const FurnitureItemData* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    void Clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

  private:
    std::vector<FurnitureItemData> items_;
};

}  // namespace game
