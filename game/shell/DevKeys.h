#pragma once

#include <string>

namespace eng {
class World;
}

namespace game {

// The development keys (F10, R, A, Q). They act in every build, but never while the player is
// typing: a name with an "a" or an "r" in it must not change the energy.
class DevKeys {
  public:
    static bool Pressed(const eng::World& world, const std::string& key);
};

}  // namespace game
