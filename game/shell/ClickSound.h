#pragma once

#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace game {

// The click every button gives when it is pressed through. It plays from the screen root, which
// outlives every screen, so a button that closes its own screen is still heard.
class ClickSound {
  public:
    static constexpr const char* kClip = "Audio/Click";

    // Every button in the tree, its root included, clicks from now on.
    static void AttachTo(const eng::Ref<eng::GameObject>& tree);
    // Silent without a screen manager or without the clip.
    static void Play();
};

}  // namespace game
