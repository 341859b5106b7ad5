/*
 * Builds tweens, hands them to the TweenSystem of a world and returns handles that do not own
 * them. The property tweens all end in Make, which checks the target, wraps getter and setter in a
 * PropertyTween and adds it; the scale versions supply lambdas that read and write a Transform.
 * Making a tween raises when no system is installed, while KillTweens treats that as nothing to
 * end.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

namespace {

TweenSystem& SystemOf(World& world) {
    auto* system = world.TryService<TweenSystem>();
    if (system == nullptr) {
        throw EngineError("tweens are not installed in this world (InstallTweens)");
    }
    return *system;
}

template <class T>
TweenHandle Make(const Ref<Component>& target, std::function<T()> get, std::function<void(T)> set,
                 T end, float duration) {
    // Has to come first, because the world, and with it the system, is reached through the target.
    if (!target) {
        throw EngineError("a tween needs a live target component");
    }
    auto tween =
        std::make_shared<PropertyTween<T>>(target, std::move(get), std::move(set), end, duration);
    SystemOf(target->world()).Add(tween);
    return TweenHandle(tween);
}

// One axis of the local scale; the other axes stay free for other tweens.
TweenHandle ScaleAxis(const Ref<Transform>& target, float Vec3::*axis, float end, float duration) {
    Transform* t = target.Raw();  // kept alive by the tween's target handle
    return Make<float>(
        target, [t, axis] { return t->localScale().*axis; },
        [t, axis](float value) {
            // Read afresh on each step, so X and Y tweens on one transform combine: from (1, 1,
            // 1), X writes (1.2, 1, 1), then Y keeps that 1.2 and writes (1.2, 1.1, 1).
            Vec3 scale = t->localScale();
            scale.*axis = value;
            t->SetLocalScale(scale);
        },
        end, duration);
}

}  // namespace

TweenHandle TweenFloat(const Ref<Component>& target, std::function<float()> get,
                       std::function<void(float)> set, float end, float duration) {
    return Make<float>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle TweenVec3(const Ref<Component>& target, std::function<Vec3()> get,
                      std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Make<Vec3>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle TweenColor(const Ref<Component>& target, std::function<Color()> get,
                       std::function<void(Color)> set, Color end, float duration) {
    return Make<Color>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle TweenScale(const Ref<Transform>& target, Vec3 end, float duration) {
    Transform* t = target.Raw();  // kept alive by the tween's target handle
    // The lambdas follow the raw pointer only when the tween calls them, by which time Make has
    // refused an empty target.
    return Make<Vec3>(
        target, [t] { return t->localScale(); }, [t](Vec3 scale) { t->SetLocalScale(scale); }, end,
        duration);
}

TweenHandle TweenScale(const Ref<Transform>& target, float end, float duration) {
    return TweenScale(target, Vec3{end, end, end}, duration);
}

TweenHandle TweenScaleX(const Ref<Transform>& target, float end, float duration) {
    return ScaleAxis(target, &Vec3::x, end, duration);
}

TweenHandle TweenScaleY(const Ref<Transform>& target, float end, float duration) {
    return ScaleAxis(target, &Vec3::y, end, duration);
}

SequenceHandle MakeSequence(World& world) {
    auto sequence = std::make_shared<Sequence>();
    // Added while still empty, with a length of 0, so the first frame that plays it in that state
    // finishes it; after that RequireSequence raises on further steps.
    SystemOf(world).Add(sequence);
    return SequenceHandle(sequence);
}

int KillTweens(const Ref<Component>& target, bool complete) {
    if (!target) {
        return 0;
    }
    // Without a system no tween can be running on the target, so the answer is 0 where SystemOf
    // would raise.
    auto* system = target->world().TryService<TweenSystem>();
    return system == nullptr ? 0 : system->KillTweensOf(*target, complete);
}

int KillTweens(const Ref<GameObject>& object, bool complete) {
    if (!object) {
        return 0;
    }
    auto* system = object->world().TryService<TweenSystem>();
    return system == nullptr ? 0 : system->KillTweensOf(*object, complete);
}

}  // namespace eng
