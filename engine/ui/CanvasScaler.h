#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/NamedEnum.h"

namespace eng {

// Sets the scale factor of the root canvas on its object. With ScaleWithScreenSize the factor
// blends (geometrically) between screen width / reference width and screen height / reference
// height by `matchWidthOrHeight` (0 width, 1 height); with ConstantPixelSize it is `scaleFactor`.
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    std::string_view TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode value) { mode_ = value; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 value) { referenceResolution_ = value; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value) { match_ = value; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value) { scaleFactor_ = value; }

    float ScaleFactorFor(Vec2 screenPixels) const;

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        type.Field("uiScaleMode", &CanvasScaler::mode_)
            .Field("referenceResolution", &CanvasScaler::referenceResolution_)
            .Field("matchWidthOrHeight", &CanvasScaler::match_)
            .Field("scaleFactor", &CanvasScaler::scaleFactor_);
    }

  private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0;
    float scaleFactor_ = 1;
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr std::array values{
        std::pair{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        std::pair{"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}};
};

}  // namespace eng
