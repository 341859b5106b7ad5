#include "game/play/PopIn.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace game {

void PopIn::OnEnable() {
    if (world().TryService<eng::TweenSystem>() == nullptr) {
        return;
    }
    const auto target = gameObject().transform().SelfRef<eng::Transform>();
    eng::KillTweens(eng::Ref<eng::Component>(target));
    target->SetLocalScale({from, from, 1});
    eng::TweenScale(target, 1.0f, seconds);
}

}  // namespace game
