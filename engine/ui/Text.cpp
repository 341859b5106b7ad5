/*
 * Packs the label's settings into a TextStyle and passes it, with the text and the rect, to the
 * draw context. Without a RectTransform nothing is drawn.
 */
#include "engine/ui/Text.h"

#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace eng {

TextStyle Text::Style() const {
    TextStyle style;
    style.size = static_cast<float>(fontSize_);
    style.color = drawColor();
    const float across = HorizontalFraction(alignment_);
    const float down = VerticalFractionFromTop(alignment_);
    // The fractions are exactly 0, 0.5 or 1, so comparing with == works: MiddleRight gives 1
    // across and 0.5 down, hence Right and Middle.
    style.alignH =
        across == 0 ? TextAlignH::Left : (across == 1 ? TextAlignH::Right : TextAlignH::Center);
    style.alignV =
        down == 0 ? TextAlignV::Top : (down == 1 ? TextAlignV::Bottom : TextAlignV::Middle);
    style.wrap = wrap_;
    style.bold = bold_;
    style.lineSpacing = lineSpacing_;
    return style;
}

void Text::PopulateDraw(DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    context.AddText(text_, Style(), rt->rect());
}

}  // namespace eng
