/*
 * Plays the star's pop and the ring of sparks each time the panel is enabled. OnEnable resets the
 * star, starts its delayed tween, hides the sparks and sets `burstDue_`; the next Update clears
 * that flag and calls Burst once. Without a tween service or a `fill` image nothing is reset and
 * no burst is requested.
 */
#include "game/play/WinCelebration.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WinCelebration::OnEnable() {
    if (world().TryService<eng::TweenSystem>() == nullptr || !fill) {
        return;
    }
    const auto star = fill->gameObject().transform().SelfRef<eng::Transform>();
    // A panel shown again in mid-pop must not have the old tween still writing the scale that is
    // reset next.
    eng::KillTweens(eng::Ref<eng::Component>(star));
    star->SetLocalScale({0, 0, 1});
    eng::TweenScale(star, 1.0f, kFillSeconds).SetDelay(kFillDelay).SetEase(eng::Ease::OutBack);
    for (const auto& spark : sparks) {
        if (spark) {
            spark->SetCanvasAlpha(0);
        }
    }
    burstDue_ = true;
}

void WinCelebration::Update() {
    if (burstDue_) {
        burstDue_ = false;
        Burst();
    }
}

void WinCelebration::Burst() {
    const auto count = static_cast<float>(sparks.size());
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        const auto& spark = sparks[i];
        if (!spark) {
            continue;
        }
        auto* rect = spark->rectTransform();
        if (rect == nullptr) {
            continue;
        }
        const auto rectRef = spark->gameObject().GetComponent<eng::RectTransform>();
        // Spreads the sparks evenly, the first along +y. With six of them, spark 0 flies to (0,
        // 150) and spark 1, at 150 degrees, to about (-130, 75). An empty slot still counts and
        // leaves a gap in the ring.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count +
                            std::numbers::pi_v<float> / 2;
        eng::KillTweens(eng::Ref<eng::Component>(rectRef));
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale({0.4f, 0.4f, 1});
        spark->SetCanvasAlpha(1);
        const eng::Vec3 out{kBurstRadius * std::cos(angle), kBurstRadius * std::sin(angle), 0};
        eng::TweenVec3(
            eng::Ref<eng::Component>(rectRef),
            [rectRef] {
                const auto p = rectRef->anchoredPosition();
                return eng::Vec3{p.x, p.y, 0};
            },
            [rectRef](eng::Vec3 p) {
                rectRef->SetAnchoredPosition({p.x, p.y});
            },
            out, kBurstSeconds)
            .SetDelay(kFillDelay)
            .SetEase(eng::Ease::OutCubic);
        eng::TweenScale(rectRef->SelfRef<eng::Transform>(), 1.0f, kBurstSeconds / 2)
            .SetDelay(kFillDelay);
        // The fade has no delay of its own, so its length includes the fill delay: 0.12 + 0.7 =
        // 0.82 seconds, ending together with the flight.
        spark->CrossFadeAlpha(0, kFillDelay + kBurstSeconds, true);
    }
}

}  // namespace game
