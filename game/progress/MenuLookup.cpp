/*
 * Turns object names and paths into checked references, so menu code can use the results without
 * testing them for null. The calls build on each other: FindActive or Child gives an object, then
 * ButtonOf or ChildText takes the component from it. Each failed lookup throws an EngineError that
 * names the object or path, which puts the failure at the screen's setup and not at a later use.
 * Toggle and ShowFadingNotice apply the same check to the panel they are given.
 */
#include "game/progress/MenuLookup.h"

#include "engine/core/EngineError.h"
#include "engine/core/IntegerText.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

eng::Ref<eng::GameObject> MenuLookup::FindActive(eng::World& world, const std::string& name) {
    auto found = world.Find(name);
    if (!found) {
        throw eng::EngineError("no active object named \"" + name + "\" in the scene");
    }
    return found;
}

eng::Ref<eng::Button> MenuLookup::ButtonOf(const eng::Ref<eng::GameObject>& object) {
    // Checked separately from a missing component, because object->Path() below needs an object to
    // name.
    if (!object) {
        throw eng::EngineError("a button was asked of a missing object");
    }
    auto button = object->GetComponent<eng::Button>();
    if (!button) {
        throw eng::EngineError("the object " + object->Path() + " has no Button");
    }
    return button;
}

// Tests the parent before using it, and reports the requested path since a missing parent has no
// path of its own.
eng::Ref<eng::GameObject> MenuLookup::Child(const eng::Ref<eng::GameObject>& parent,
                                            const std::string& path) {
    if (!parent) {
        throw eng::EngineError("the child \"" + path + "\" was asked of a missing object");
    }
    auto child = parent->FindChild(path);
    if (!child) {
        throw eng::EngineError("the object " + parent->Path() + " has no child \"" + path + "\"");
    }
    return child;
}

eng::Ref<eng::Text> MenuLookup::ChildText(const eng::Ref<eng::GameObject>& parent,
                                          const std::string& path) {
    // Child has already raised for a missing parent or path, so only the Text component is left to
    // check.
    const auto child = Child(parent, path);
    auto text = child->GetComponent<eng::Text>();
    if (!text) {
        throw eng::EngineError("the object " + child->Path() + " has no Text");
    }
    return text;
}

int MenuLookup::LabelInt(const eng::Ref<eng::Text>& label) {
    const std::string& text = label->text();
    // ReadInteger gives an empty result for text it cannot read, which is kept apart from a valid
    // 0.
    const auto value = eng::ReadInteger<int>(text);
    if (!value) {
        throw eng::EngineError("the label " + label->gameObject().Path() + " holds \"" + text +
                               "\", not an integer");
    }
    return *value;
}

void MenuLookup::Toggle(const eng::Ref<eng::GameObject>& panel) {
    if (!panel) {
        throw eng::EngineError("a panel to show or hide is missing from the template");
    }
    // Goes by visibility in the hierarchy, not the panel's own flag: a panel switched on below a
    // hidden parent counts as hidden and is set active again.
    panel->SetActive(!panel->activeInHierarchy());
}

void MenuLookup::ShowFadingNotice(const eng::Ref<eng::GameObject>& notice, float seconds) {
    if (!notice) {
        throw eng::EngineError("the notice is missing from the template");
    }
    notice->SetActive(true);
    // Back to full opacity first: a notice shown again after a fade would stay invisible.
    for (const auto& target : {notice, notice->FindChild("Text")}) {
        // The "Text" child is optional: a notice without one still fades itself.
        if (!target) {
            continue;
        }
        if (auto graphic = target->GetComponent<eng::Graphic>()) {
            graphic->SetCanvasAlpha(1);
            // Only the opacity changes here. The notice stays active at 0, and the caller has to
            // deactivate it, as MainUI does with a timer.
            graphic->CrossFadeAlpha(0, seconds, false);
        }
    }
}

}  // namespace game
