#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The tutorial's hand: slides from `from` to `to` and starts over (the drag lesson), or, when
// both are the same point, presses down and lifts again (the tap lesson). Plays while shown.
class GuidanceHand : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "GuidanceHand"; }

    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("from", &GuidanceHand::from)
            .Field("to", &GuidanceHand::to)
            .Field("seconds", &GuidanceHand::seconds);
    }

    eng::Vec2 from;
    eng::Vec2 to;
    float seconds = 1.4f;
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
