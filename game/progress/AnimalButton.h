#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// Marks an animal's button in the collection; it has no behaviour of its own.
class AnimalButton : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "AnimalButton"; }
};

}  // namespace game
