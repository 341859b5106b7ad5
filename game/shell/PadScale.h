#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Shows a panel larger on a tablet: the tablet canvas has more reference units across, so a
// panel of phone size and its text would read visibly smaller there.
class PadScale : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "PadScale"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("scale", &PadScale::scale);
    }

    void Awake() override;
    // The scale the panel rests at in the layout in use.
    float RestScale() const;

    float scale = 1.25f;
};

}  // namespace game
