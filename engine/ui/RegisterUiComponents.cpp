/*
 * Registers the user-interface component types under fixed strings in the registry the caller
 * passes in. Register is a template instantiated with each component class, which is why their
 * headers are all included here.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

// A component class left out of this list is not registered by this call. For RectTransform, Mesh
// and ScrollRect the string is the same as the one TypeName() returns, so renaming one of them
// affects both places.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Mesh>("Mesh");
    registry.Register<Mask>("Mask");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<InputField>("InputField");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace eng
