/*
 * Holds a string and its layout settings as a graphic. The setters only store, and Style() reads
 * the fields afresh whenever it is called, so setters may run in any order before drawing.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

// A UTF-8 label (Chinese included) laid out inside the rect by the renderer.
class Text : public Graphic {
  public:
    // color_ is inherited, so it cannot go in a member initializer list; the dark grey is assigned
    // once the base is built.
    Text() { color_ = {0.196f, 0.196f, 0.196f, 1}; }

    std::string_view TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    // Taken by value and moved, so a temporary string is not copied.
    void SetText(std::string value) { text_ = std::move(value); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value) { fontSize_ = value; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value) { alignment_ = value; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool value) { wrap_ = value; }
    bool bold() const { return bold_; }
    void SetBold(bool value) { bold_ = value; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value) { lineSpacing_ = value; }

    // The style a renderer lays the text out with (colour as drawn).
    TextStyle Style() const;

    void PopulateDraw(DrawContext& context) override;

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  private:
    std::string text_;
    // A whole number here and in templates; Style() converts it to float.
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bold_ = false;
    float lineSpacing_ = 1;
};

// The base's fields are described first, then this class's own. The quoted names are the template
// keys, so renaming one breaks templates that use it, while renaming the member behind it does
// not.
template <class B>
void Text::Describe(TypeBuilder<B>& type) {
    Graphic::Describe(type);
    type.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("wrap", &Text::wrap_)
        .Field("bold", &Text::bold_)
        .Field("lineSpacing", &Text::lineSpacing_);
}

}  // namespace eng
