/*
 * Fits a root canvas to the screen: Awake makes sure there is a RectTransform, then PlaceOnScreen
 * settles the scale factor and sizes, centres and scales the rect by it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Canvas::isRootCanvas() const {
    for (Ref<GameObject> node = gameObject().parent(); node; node = node->parent()) {
        // A disabled canvas above does not count, so one below it can still be the root.
        if (const auto canvas = node->GetComponent<Canvas>(); canvas && canvas->enabled()) {
            return false;
        }
    }
    return true;
}

void Canvas::Awake() {
    // Has to precede PlaceOnScreen, which places nothing when the transform is not a
    // RectTransform.
    if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
        gameObject().ReplaceTransform(std::make_shared<RectTransform>());
    }
    const Device* device = world().TryService<Device>();
    if (device != nullptr && isRootCanvas()) {
        PlaceOnScreen({static_cast<float>(device->screenWidth()),
                       static_cast<float>(device->screenHeight())});
    }
}

void Canvas::PlaceOnScreen(Vec2 screen) {
    if (const auto scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaleFactor_ = scaler->ScaleFactorFor(screen);
    }
    // The size below is divided by the factor, so it must be positive.
    if (scaleFactor_ <= 0) {
        scaleFactor_ = 1;
    }
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (rt == nullptr) {
        return;
    }
    // A 1080 x 1920 screen at factor 2 gives a size of 540 x 960 centred at (540, 960); the scale
    // of 2 brings it back to full screen pixels.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen * (1 / scaleFactor_));
    rt->SetAnchoredPosition(screen * 0.5f);
    rt->SetLocalRotation(0);
    rt->SetLocalScale({scaleFactor_, scaleFactor_, 1});
}

}  // namespace eng
