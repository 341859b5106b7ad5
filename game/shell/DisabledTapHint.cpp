/*
 * Answers a click on a non-interactable button with a toast, then bounces `pointAt` when that
 * object is set and the world has a tween service. An interactable button is left to its own click
 * handling.
 */
#include "game/shell/DisabledTapHint.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/shell/Toast.h"

namespace game {
namespace {

constexpr float kBounceScale = 1.35f;
constexpr float kBounceSeconds = 0.14f;

}  // namespace

void DisabledTapHint::OnPointerClick(eng::PointerEventData& /*eventData*/) {
    const auto button = GetComponent<eng::Button>();
    if (button && button->IsInteractable()) {
        return;
    }
    Toast::Show(world(), text);
    if (!pointAt || world().TryService<eng::TweenSystem>() == nullptr) {
        return;
    }
    const auto target = pointAt->transform().SelfRef<eng::Transform>();
    // A second tap can come while the last bounce still runs: ending its tweens and putting the
    // scale back to 1 makes the new bounce start from full size.
    eng::KillTweens(eng::Ref<eng::Component>(target));
    target->SetLocalScale({1, 1, 1});
    eng::MakeSequence(world())
        .Append(eng::TweenScale(target, kBounceScale, kBounceSeconds))
        .Append(eng::TweenScale(target, 1.0f, kBounceSeconds))
        .Append(eng::TweenScale(target, kBounceScale, kBounceSeconds))
        .Append(eng::TweenScale(target, 1.0f, kBounceSeconds));
}

}  // namespace game
