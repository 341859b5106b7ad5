/*
 * Each enable restarts a growth tween from a fraction of the resting scale; without a tween
 * service the panel keeps its scale.
 */
#include "game/play/PopIn.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/shell/PadScale.h"

namespace game {

void PopIn::OnEnable() {
    if (world().TryService<eng::TweenSystem>() == nullptr) {
        return;
    }
    const auto target = gameObject().transform().SelfRef<eng::Transform>();
    eng::KillTweens(eng::Ref<eng::Component>(target));
    const auto pad = GetComponent<PadScale>();
    // With a resting scale of 1.2 and `from` at 0.85, growth runs from 1.02 to 1.2.
    const float rest = pad ? pad->RestScale() : 1.0f;
    target->SetLocalScale({from * rest, from * rest, 1});
    eng::TweenScale(target, rest, seconds);
}

}  // namespace game
