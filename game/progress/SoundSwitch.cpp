/*
 * Makes one button switch either music or sound, depending on its kind. The state is held by
 * AudioSettings and not in the switch, so Flip writes the new value there and Show draws whatever
 * IsOn reads back. Start checks the kind first, then connects the click and draws the stored
 * state.
 */
#include "game/progress/SoundSwitch.h"

#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/MenuLookup.h"
#include "game/shell/AudioSettings.h"

namespace game {
namespace {

constexpr eng::Color kOnColour{0.498f, 0.82f, 0.682f, 1};   // mint
constexpr eng::Color kOffColour{0.788f, 0.749f, 0.71f, 1};  // locked grey
constexpr float kKnobTravel = 52;                           // from the middle to either end
constexpr float kWordOffset = 40;

}  // namespace

void SoundSwitch::Start() {
    // IsOn and Flip treat everything that is not music as sound, so a misspelt kind would silently
    // control the wrong setting without this check.
    if (kind != kMusic && kind != kSound) {
        throw eng::EngineError("the switch " + gameObject().Path() + " has the kind \"" + kind +
                               "\" (Music or Sound)");
    }
    const auto self = SelfRef<SoundSwitch>();
    MenuLookup::ButtonOf(gameObjectRef())->onClick.AddListener([self] { self->Flip(); });
    Show();
}

bool SoundSwitch::IsOn() const {
    return kind == kMusic ? AudioSettings::MusicOn(world()) : AudioSettings::SoundOn(world());
}

void SoundSwitch::Flip() {
    const bool on = !IsOn();
    if (kind == kMusic) {
        AudioSettings::SetMusicOn(world(), on);
    } else {
        AudioSettings::SetSoundOn(world(), on);
    }
    world().log().Info(kind + (on ? " on" : " off"));
    Show();
}

void SoundSwitch::Show() {
    const bool on = IsOn();
    if (auto image = GetComponent<eng::Image>()) {
        image->SetColor(on ? kOnColour : kOffColour);
    }
    // The label's name depends on the kind: a switch of kind Music needs a child "MusicState".
    const auto state = MenuLookup::ChildText(gameObjectRef(), kind + "State");
    state->SetText(on ? "开" : "关");
    // The word sits on the side the knob has left.
    if (auto* rect = state->rectTransform()) {
        rect->SetAnchoredPosition({on ? -kWordOffset : kWordOffset, rect->anchoredPosition().y});
    }
    if (auto knob =
            MenuLookup::Child(gameObjectRef(), "Knob")->GetComponent<eng::RectTransform>()) {
        // When on, the knob is at 52 and the word at -40; when off, both signs swap. The heights
        // stay as the template set them.
        knob->SetAnchoredPosition({on ? kKnobTravel : -kKnobTravel, knob->anchoredPosition().y});
    }
}

}  // namespace game
