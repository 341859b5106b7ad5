/*
 * Draws the image only where the stencil value differs from the reference value.
 */
#include "game/play/SearchLight.h"

namespace game {

eng::Material SearchLight::materialForRendering() const {
    eng::Material copy = eng::Image::materialForRendering();
    copy.SetFloat(eng::Material::kStencilComp, eng::Material::kCompareNotEqual);
    return copy;
}

}  // namespace game
