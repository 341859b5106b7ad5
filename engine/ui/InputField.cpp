/*
 * Runs a one-line text entry from focus to the end of editing. ActivateInputField takes the focus
 * and starts the platform's text service, ProcessInput applies each frame's typing, and
 * DeactivateInputField undoes both and reports the final text. Committed text lives in text_ and
 * an unfinished composition in composition_; UpdateDisplay shows the two joined. The caret is
 * drawn separately, at the end of that joined text.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

// Line breaks and other control characters have no place in a one-line field.
std::string WithoutControls(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative there and get dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string InputField::Limited(std::string_view value) const {
    if (characterLimit_ <= 0) {
        return std::string(value);
    }
    return TruncateCodePoints(value, static_cast<std::size_t>(characterLimit_));
}

void InputField::SetText(std::string value) {
    std::string limited = Limited(WithoutControls(value));
    // Compared after filtering and cutting, so typing into a full field raises no event. Text and
    // display are updated before listeners run, so they see the new state.
    const bool changed = limited != text_;
    text_ = std::move(limited);
    UpdateDisplay();
    if (changed) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::Awake() {
    Selectable::Awake();
    // The text loaded from a template hasn't passed through SetText, so the limit is applied here,
    // without calling onValueChanged.
    text_ = Limited(text_);
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    if (textComponent_) {
        textComponent_->SetText(text_ + composition_);
    }
    if (placeholder_) {
        placeholder_->SetEnabled(text_.empty() && composition_.empty());
    }
}

void InputField::ActivateInputField() {
    if (focused_ || !IsLive()) {
        return;
    }
    if (UiSystem* ui = world().TryService<UiSystem>()) {
        ui->Focus(*this);
    }
    focused_ = true;
    // Zero is the start of the visible half of the blink, so the caret shows at once; typing
    // resets it for the same reason.
    caretTime_ = 0;
    if (TextInput* service = world().TryService<TextInput>()) {
        const auto* rt = dynamic_cast<const RectTransform*>(&transform());
        service->Start(rt != nullptr ? rt->WorldRect() : Rect{});
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the calls below, so a nested call to this method returns at once and
    // onEndEdit isn't invoked twice.
    focused_ = false;
    // An unfinished composition is dropped; onEndEdit receives only committed text.
    composition_.clear();
    if (TextInput* service = world().TryService<TextInput>()) {
        service->Stop();
    }
    if (UiSystem* ui = world().TryService<UiSystem>()) {
        ui->ClearFocus(*this);
    }
    UpdateDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::ProcessInput(const Input& input) {
    if (!focused_) {
        return;
    }
    if (readOnly_) {
        return;
    }
    const std::string before = text_ + composition_;
    // Replaced before the typed text is added, so a composition just committed isn't shown twice.
    // With "ab" and a composition "c" committed as "c", the label goes straight to "abc".
    composition_ = input.composition();
    if (!input.typedText().empty()) {
        SetText(text_ + input.typedText());
        caretTime_ = 0;
    }
    // While a composition is open, Backspace belongs to the IME and must not eat committed text.
    if (composition_.empty() && input.GetKeyDown("Backspace") && !text_.empty()) {
        SetText(DropLastCodePoint(text_));
        caretTime_ = 0;
    }
    // SetText has already refreshed the label, but a change in the composition alone reaches it
    // only here.
    if (text_ + composition_ != before) {
        UpdateDisplay();
    }
    // Checked last, so text typed in the same frame is included in what onEndEdit reports.
    if (input.GetKeyDown("Return") || input.GetKeyDown("Enter")) {
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsLive() && IsInteractable()) {
        ActivateInputField();
    }
}

void InputField::Update() {
    Selectable::Update();
    caretTime_ += world().deltaTime();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Does nothing unless the field is focused, so disabling an idle field reports no end of
    // editing.
    DeactivateInputField();
}

bool InputField::caretVisible() const {
    if (!focused_) {
        return false;
    }
    if (caretBlinkRate_ <= 0) {
        return true;
    }
    // The rate is in blinks per second: 0.85 gives a period of about 1.18 s, with the caret shown
    // for the first 0.59 s.
    const double period = 1.0 / caretBlinkRate_;
    return std::fmod(caretTime_, period) < period / 2;
}

void InputField::PopulateDrawAfterChildren(DrawContext& context) {
    if (!caretVisible() || !textComponent_ || !textComponent_->IsLive()) {
        return;
    }
    const RectTransform* textRect = textComponent_->rectTransform();
    if (textRect == nullptr) {
        return;
    }
    const Rect area = textRect->rect();
    const TextStyle style = textComponent_->Style();
    const Vec2 size = context.MeasureText(text_ + composition_, style, 0);
    const float across =
        style.alignH == TextAlignH::Left ? 0.0f : (style.alignH == TextAlignH::Right ? 1.0f : 0.5f);
    const float lineHeight = style.size * 1.2f;
    float bottom = area.y + (area.height - lineHeight) / 2;
    if (style.alignV == TextAlignV::Top) {
        bottom = area.y + area.height - lineHeight;
    } else if (style.alignV == TextAlignV::Bottom) {
        bottom = area.y;
    }
    // The first part finds the text's left edge and size.x moves to its end: text 60 wide, centred
    // in 200, starts at 70 and puts the caret at 130.
    const float x = area.x + (area.width - size.x) * across + size.x;
    // The caret lives in the label's space; the context maps this field's space to the screen.
    const Affine2D labelToField = transform().LocalToWorld().Inverse() * textRect->LocalToWorld();
    // The right-hand factor applies first: label to field, then field to screen.
    DrawContext caret = context.WithTransform(context.toScreen() * labelToField);
    caret.AddQuad({x, bottom, caretWidth_, lineHeight}, nullptr, {0, 0, 1, 1}, caretColor_);
}

}  // namespace eng
