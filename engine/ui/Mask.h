#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace eng {

// Clips the drawing and the hits of everything below it to its rect (the screen-aligned bounds
// of it). A graphic below whose rendering material compares the stencil "not equal" (6) is drawn,
// and hit, only outside that area instead: a dimmed layer with a hole. The mask's own graphic is
// drawn unless `showMaskGraphic` is off.
class Mask : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Mask"; }

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        type.Field("showMaskGraphic", &Mask::showMaskGraphic_);
    }

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace eng
