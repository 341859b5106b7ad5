#pragma once

#include <string>

namespace eng {
class World;
}

namespace game {

// A short message over every screen (the "Tips" toast), for taps that cannot do what the
// player asked: it says why, then goes by itself.
class Toast {
  public:
    static constexpr const char* kTemplate = "Prefabs/UI/Tips";

    static void Show(eng::World& world, const std::string& text);
};

}  // namespace game
