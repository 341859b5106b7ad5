#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace game {

// On a full-screen overlay: it takes every press except inside `highLightArea`, where presses
// reach what lies beneath (the tutorial's highlighted control).
class ModifyBlockRaycast : public eng::Behaviour, public eng::RaycastFilter {
  public:
    std::string_view TypeName() const override { return "ModifyBlockRaycast"; }

    // True outside the highlighted rectangle (the overlay takes the hit), false inside. The
    // rectangle is tested in screen space.
    bool IsRaycastLocationValid(eng::Vec2 screenPoint) const override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("highLightArea", &ModifyBlockRaycast::highLightArea);
    }

    eng::Ref<eng::RectTransform> highLightArea;
};

}  // namespace game
