#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/TestWorld.h"

// A graphic's colour, as the user-interface image keeps it.
class Tint : public eng::Component {
  public:
    std::string_view TypeName() const override { return "Tint"; }
    eng::Color color{0.2f, 0.4f, 0.6f, 1};
};

// A world with tweens installed and one object to animate.
struct TweenWorld : TestWorld {
    eng::TweenSystem& tweens = eng::InstallTweens(world);
    eng::Ref<eng::GameObject> object = world.CreateObject("Toast");
    eng::Ref<eng::Transform> transform = object->transform().SelfRef<eng::Transform>();

    eng::Vec3 Scale() const { return transform->localScale(); }
    void SetScale(float s) { transform->SetLocalScale({s, s, s}); }
};

inline std::string Describe(eng::Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}
