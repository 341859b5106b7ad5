#pragma once

namespace eng {
class World;
}

namespace game {

// What starting a level costs, the same wherever it is started from (a level button, a retry):
// nothing for level 1 or a level won before, else 5 energy.
class LevelFee {
  public:
    static constexpr int kEnergyCost = 5;

    static bool IsFree(const eng::World& world, int level);
    // Sets the fee to be paid once the level screen has opened (a screen that fails to open
    // costs nothing). When the energy does not cover it nothing is set, "体力不足" is logged,
    // the energy screen opens and the answer is false.
    static bool Pay(eng::World& world, int level);
};

}  // namespace game
