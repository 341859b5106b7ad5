/*
 * Runs a toast from pop-in to removal: Show starts a scale sequence, its completion schedules
 * Hide, and Hide destroys the object.
 */
#include "game/shell/TipsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

constexpr float kPopSeconds = 0.15f;
constexpr float kSettleSeconds = 0.09f;
constexpr double kShownSeconds = 1.0;

}  // namespace

void TipsController::Show(const std::string& content) {
    transform().SetLocalScale({0, 0, 0});
    contentText->SetText(content);
    contentText->gameObject().SetActive(true);

    const eng::Ref<eng::Transform> toast = transform().SelfRef<eng::Transform>();
    const eng::Ref<TipsController> self = SelfRef<TipsController>();
    // Width grows to 1.2 and height to 1.1 together in 0.15 s, then both settle at 1 in 0.09 s;
    // with the one-second wait, Hide comes about 1.24 s after Show.
    eng::MakeSequence(world())
        .Append(eng::TweenScaleX(toast, 1.2f, kPopSeconds))
        .Join(eng::TweenScaleY(toast, 1.1f, kPopSeconds))
        .Append(eng::TweenScale(toast, {1, 1, 1}, kSettleSeconds))
        .OnComplete([self] {
            if (self) {
                // The string has to match the operation name given in Describe.
                self->Invoke("Hide", kShownSeconds);
            }
        });
}

void TipsController::Hide() {
    transform().SetLocalScale({0, 0, 0});
    world().Destroy(gameObjectRef());
}

}  // namespace game
