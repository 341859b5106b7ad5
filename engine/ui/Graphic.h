#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiDrawable.h"

namespace eng {

class RectTransform;

// The base of everything a canvas draws: a colour with alpha, whether it takes pointer hits, and
// a material. Two multipliers sit apart from the colour: the canvas alpha that CrossFadeAlpha
// fades, and the tint that control transitions set. A canvas group above multiplies the alpha
// further. It draws and takes hits inside its RectTransform's rect.
class Graphic : public Behaviour, public UiDrawable {
  public:
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Fades the canvas alpha from its current value to `alpha` over `duration` seconds of game
    // time, advanced by the user-interface system at every frame's late step (starting with the
    // frame of the call) while the graphic is live. Game time has no scale, so `ignoreTimeScale`
    // changes nothing. A zero duration, or a graphic that is not live, takes the value at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float canvasAlpha() const { return canvasAlpha_; }
    void SetCanvasAlpha(float alpha);
    bool fading() const { return fade_.active; }
    void AdvanceFade(double seconds);

    Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }

    const Material& material() const { return material_; }
    void SetMaterial(Material value) { material_ = std::move(value); }
    // The material drawing uses; a derived graphic may return a changed copy.
    virtual Material materialForRendering() const { return material_; }

    // Null when the object has a plain transform (then nothing is drawn or hit).
    RectTransform* rectTransform() const;
    // colour × tint, alpha × canvas alpha.
    Color drawColor() const;
    // Whether a point in local units hits the graphic; the default is its whole rect.
    virtual bool RaycastContains(Vec2 localPoint, const Rect& localRect) const;

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Material material_;

  private:
    struct Fade {
        bool active = false;
        float from = 1;
        float to = 1;
        double duration = 0;
        double elapsed = 0;
    };
    float canvasAlpha_ = 1;
    Color tint_ = Color::White();
    Fade fade_;
};

template <class B>
void Graphic::Describe(TypeBuilder<B>& type) {
    type.Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("material", &Graphic::material_);
}

}  // namespace eng
