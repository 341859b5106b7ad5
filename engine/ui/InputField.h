#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawable.h"

namespace eng {

class Graphic;
class Input;
class Text;

// A one-line text entry. A tap focuses it: the platform's text entry starts with the field's
// screen rectangle (for the IME's candidate window), and typed UTF-8 text arrives through Input
// each frame. While an IME composes, the composition shows after the text without being part of
// it. Backspace removes the last character, Return ends the editing, and so does a press
// anywhere else. `characterLimit` (0: none) counts characters, not bytes.
class InputField : public Selectable, public PointerClickHandler, public UiDrawable {
  public:
    std::string_view TypeName() const override { return "InputField"; }

    ListenerList<const std::string&> onValueChanged;
    ListenerList<const std::string&> onEndEdit;
    void ReleaseCallbacks() override {
        onValueChanged.RemoveAllListeners();
        onEndEdit.RemoveAllListeners();
    }

    const std::string& text() const { return text_; }
    // Cut to the character limit; shown at once; listeners hear of a change.
    void SetText(std::string value);
    const std::string& composition() const { return composition_; }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int value) { characterLimit_ = value; }
    bool isFocused() const { return focused_; }
    Ref<Text> textComponent() const { return textComponent_; }

    void ActivateInputField();
    void DeactivateInputField();
    // Called by the user-interface system every frame while the field is focused.
    void ProcessInput(const Input& input);
    // Whether the caret is drawn this frame (focused, in the visible half of its blink).
    bool caretVisible() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void PopulateDraw(DrawContext& /*context*/) override {}
    void PopulateDrawAfterChildren(DrawContext& context) override;
    bool drawsAfterChildren() const override { return true; }

    template <class B>
    static void Describe(TypeBuilder<B>& type);

  private:
    std::string Limited(std::string_view value) const;
    void UpdateDisplay();

    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    std::string text_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    Color caretColor_{0.196f, 0.196f, 0.196f, 1};
    float caretWidth_ = 2;
    float caretBlinkRate_ = 0.85f;

    std::string composition_;
    bool focused_ = false;
    double caretTime_ = 0;
};

template <class B>
void InputField::Describe(TypeBuilder<B>& type) {
    Selectable::Describe(type);
    type.Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("readOnly", &InputField::readOnly_)
        .Field("caretColor", &InputField::caretColor_)
        .Field("caretWidth", &InputField::caretWidth_)
        .Field("caretBlinkRate", &InputField::caretBlinkRate_)
        .Operation("ActivateInputField", &InputField::ActivateInputField)
        .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace eng
