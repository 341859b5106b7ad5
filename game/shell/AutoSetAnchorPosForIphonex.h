#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace game {

// On a panel stretched over its parent: at creation, on a screen of exactly 1125 × 2436 pixels
// (either way up), it pulls the panel's edges in from the notch and the home indicator.
class AutoSetAnchorPosForIphonex : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "AutoSetAnchorPosForIphonex"; }

    struct Insets {
        eng::Vec2 offsetMin;
        eng::Vec2 offsetMax;
    };
    // The edge offsets for a screen of the given pixel size, in units of a canvas whose
    // reference height is `referenceHeight`; nothing for any other screen.
    static std::optional<Insets> InsetsFor(int screenWidth, int screenHeight,
                                           float referenceHeight);

    void Awake() override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("mCanvas", &AutoSetAnchorPosForIphonex::mCanvas);
    }

    eng::Ref<eng::Canvas> mCanvas;
};

}  // namespace game
