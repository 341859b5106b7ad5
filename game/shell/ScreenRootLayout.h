#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// On the screen root: picks the canvas reference resolution of the layout in use, so phone and
// tablet screens are authored in their own units (1080 x 1920 and 1536 x 2048, portrait).
class ScreenRootLayout : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "ScreenRootLayout"; }
    void Awake() override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("phoneResolution", &ScreenRootLayout::phoneResolution)
            .Field("tabletResolution", &ScreenRootLayout::tabletResolution);
    }

    eng::Vec2 phoneResolution{1080, 1920};
    eng::Vec2 tabletResolution{1536, 2048};
};

}  // namespace game
