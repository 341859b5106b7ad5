#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/ads/RewardType.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// Sits beside the energy screen's video button and names its placement after the screen the
// energy screen opened over: a level screen gives LevelEnergy, the stage selection SelectUI,
// anything else (the main menu) MainEnergy. All three pay the same.
class EnergyVideoPlacement : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "EnergyVideoPlacement"; }

    void Awake() override;

    // The placement for the screens open now.
    static RewardType ForOpenScreens();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& /*type*/) {}
};

}  // namespace game
