#pragma once

namespace eng {

class DrawContext;

// A component that adds draw commands when the canvas it belongs to is drawn: graphics, and
// controls with decorations of their own (an input field's caret).
class UiDrawable {
  public:
    virtual ~UiDrawable() = default;
    // In tree order, before the object's children.
    virtual void PopulateDraw(DrawContext& context) = 0;
    // After the object's children (drawn above them).
    virtual void PopulateDrawAfterChildren(DrawContext& /*context*/) {}
    virtual bool drawsAfterChildren() const { return false; }
};

}  // namespace eng
