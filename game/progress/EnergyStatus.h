#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// A line on the energy screen: the energy the player has and when the next point comes.
class EnergyStatus : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "EnergyStatus"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& /*type*/) {}

    void Update() override;

    // "当前体力 12 · 04:59 后恢复 1 点", or "当前体力 30 · 已满" at the ceiling and above.
    static std::string Line(int energy, bool full, const std::string& timeToNext);
};

}  // namespace game
