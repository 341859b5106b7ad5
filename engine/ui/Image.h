#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/data/AssetFields.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/SpriteBorder.h"

namespace eng {

// A sprite (or plain colour without one) stretched over the rect. Filled images show the part
// `fillAmount` of it, cut horizontally or vertically. Sliced images keep the sprite's `border`
// (in sprite pixels, drawn one local unit a pixel) at its size in the corners and stretch the
// edges and the middle; a rect too small for both borders shrinks them evenly. (In templates the
// kind is "imageType": "type" names the component.)
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical };

    std::string_view TypeName() const override { return "Image"; }

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type value) { type_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value) { fillMethod_ = value; }
    // 0: fill from the left (bottom), 1: from the right (top).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int value) { fillOrigin_ = value; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);
    const SpriteBorder& border() const { return border_; }
    void SetBorder(SpriteBorder value) { border_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

    // Resizes the rect to the sprite's pixel size (anchors joined at the lower-left anchor).
    void SetNativeSize();

    // The part of the rect the sprite covers, in local units.
    Rect DrawRect(const Rect& rect) const;

    void PopulateDraw(DrawContext& context) override;

    // The 3 × 3 grid of a sliced image over `rect`: the x and y positions of the cell edges
    // (left to right, bottom to top) and the matching texture u and v (v runs down).
    struct SliceGrid {
        std::array<float, 4> x{};
        std::array<float, 4> y{};
        std::array<float, 4> u{};
        std::array<float, 4> v{};
    };
    SliceGrid Slices(const Rect& rect) const;

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  private:
    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    SpriteBorder border_;

    void PopulateSliced(DrawContext& context, const Rect& rect) const;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::array values{std::pair{"Simple", Image::Type::Simple},
                                       std::pair{"Filled", Image::Type::Filled},
                                       std::pair{"Sliced", Image::Type::Sliced}};
};

template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::array values{std::pair{"Horizontal", Image::FillMethod::Horizontal},
                                       std::pair{"Vertical", Image::FillMethod::Vertical}};
};

template <class B>
void Image::Describe(TypeBuilder<B>& type) {
    Graphic::Describe(type);
    type.Field("sprite", &Image::sprite_)
        .Field("imageType", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("border", &Image::border_)
        .Operation("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace eng
