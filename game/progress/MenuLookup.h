#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Graphic;
class Text;
class World;
}  // namespace eng

namespace game {

// Small lookups and switches the menu screens share. A missing object or component is a
// template error: it raises, naming what was looked for and where.
class MenuLookup {
  public:
    // An active object of that name anywhere in the scene.
    static eng::Ref<eng::GameObject> FindActive(eng::World& world, const std::string& name);
    static eng::Ref<eng::Button> ButtonOf(const eng::Ref<eng::GameObject>& object);
    static eng::Ref<eng::GameObject> Child(const eng::Ref<eng::GameObject>& parent,
                                           const std::string& path);
    static eng::Ref<eng::Text> ChildText(const eng::Ref<eng::GameObject>& parent,
                                         const std::string& path);
    // The label's text as an integer; anything else raises, naming the label.
    static int LabelInt(const eng::Ref<eng::Text>& label);
    // Hides the object when it is visible in the hierarchy, else shows it.
    static void Toggle(const eng::Ref<eng::GameObject>& panel);
    // Shows a notice at full opacity and fades it and its "Text" label out over `seconds`.
    static void ShowFadingNotice(const eng::Ref<eng::GameObject>& notice, float seconds);
};

}  // namespace game
