#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace eng {

// The root of a drawn user-interface tree. A root canvas (no canvas above it) is screen space:
// the user-interface system sizes its rect to the screen divided by its scale factor and scales
// it by the factor, so world space is screen pixels, y up, origin lower-left. A nested canvas
// draws inline with its parent's content unless it overrides the sorting: then it and its subtree
// are drawn, and hit, by `sortingOrder` among the other sorted canvases (root canvases sort by
// theirs too; equal orders keep tree order).
class Canvas : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Canvas"; }

    bool pixelPerfect() const { return pixelPerfect_; }
    void SetPixelPerfect(bool value) { pixelPerfect_ = value; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value) { sortingOrder_ = value; }

    // The factor a root canvas is scaled by (its CanvasScaler's, else the field's).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value) { scaleFactor_ = value; }

    bool isRootCanvas() const;
    // Sizes and places a root canvas for a screen of that many pixels.
    void PlaceOnScreen(Vec2 screenPixels);

    void Awake() override;

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        type.Field("pixelPerfect", &Canvas::pixelPerfect_)
            .Field("overrideSorting", &Canvas::overrideSorting_)
            .Field("sortingOrder", &Canvas::sortingOrder_)
            .Field("scaleFactor", &Canvas::scaleFactor_);
    }

  private:
    bool pixelPerfect_ = false;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace eng
