#pragma once

#include <optional>

#include "engine/core/Json.h"

namespace game {

// The integers of outside answers, which arrive as JSON numbers or as texts of digits.
class JsonInteger {
  public:
    // A whole JSON number, or a text of decimal digits with an optional sign; else nothing.
    static std::optional<int> Read(const eng::Json& value);
};

}  // namespace game
