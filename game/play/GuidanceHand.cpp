/*
 * Runs an endless tween sequence on the object's own RectTransform while the object is enabled.
 * Enabling resets the pose and builds the sequence from the current field values, so later changes
 * to them take effect at the next enable. Disabling kills it.
 */
#include "game/play/GuidanceHand.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float kPressed = 0.8f;
constexpr float kPause = 0.3f;

}  // namespace

void GuidanceHand::OnEnable() {
    auto rect = GetComponent<eng::RectTransform>();
    if (!rect || world().TryService<eng::TweenSystem>() == nullptr) {
        return;
    }
    // Tweens left on the rectangle would fight the new sequence over its position and scale.
    eng::KillTweens(eng::Ref<eng::Component>(rect));
    rect->SetAnchoredPosition(from);
    rect->SetLocalScale({1, 1, 1});
    auto sequence = eng::MakeSequence(world());
    sequence.Append(eng::TweenScale(rect, kPressed, 0.2f));
    // With the default 1.4 seconds, a drag round lasts 0.2 + 1.4 + 0.2 + 0.3 = 2.1 seconds; a tap
    // round lasts 0.7.
    if (from.x != to.x || from.y != to.y) {
        const eng::Vec2 start = from;
        const eng::Vec2 end = to;
        sequence.Append(eng::TweenVec3(
            eng::Ref<eng::Component>(rect),
            [rect] {
                const auto p = rect->anchoredPosition();
                return eng::Vec3{p.x, p.y, 0};
            },
            [rect](eng::Vec3 p) {
                rect->SetAnchoredPosition({p.x, p.y});
            },
            {end.x, end.y, 0}, seconds));
        sequence.Append(eng::TweenScale(rect, 1.0f, 0.2f));
        sequence.AppendInterval(kPause);
        // Jumps back only after the pause, so the lifted hand rests at the end point and the next
        // round slides from the start again.
        sequence.AppendCallback([rect, start] {
            if (rect) {
                rect->SetAnchoredPosition(start);
            }
        });
    } else {
        sequence.Append(eng::TweenScale(rect, 1.0f, 0.2f));
        sequence.AppendInterval(kPause);
    }
    sequence.SetLoops(-1);
}

void GuidanceHand::OnDisable() {
    if (auto rect = GetComponent<eng::RectTransform>()) {
        if (world().TryService<eng::TweenSystem>() != nullptr) {
            eng::KillTweens(eng::Ref<eng::Component>(rect));
        }
    }
}

}  // namespace game
