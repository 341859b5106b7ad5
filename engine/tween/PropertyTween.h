/*
 * Moves one value from where it stands to a fixed end by blending the two and handing the result
 * to a setter. CaptureStart must run before Render, which blends from the start it stored. The
 * render methods do not check the target themselves, so TargetsAlive has to be asked before they
 * are called.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace eng {

// t is not clamped, which lets the back eases overshoot: from 0 to 10, a t of 1.1 gives 11.
inline float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)};
}
inline Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t),
            Lerp(from.a, to.a, t)};
}

// A tween of one value, read and written through a getter and a setter, on behalf of a target
// component: once the target is destroyed the tween ends quietly, and the getter and setter are
// never called again.
template <class T>
class PropertyTween final : public Tween {
  public:
    PropertyTween(Ref<Component> target, std::function<T()> get, std::function<void(T)> set, T end,
                  double duration)
        : target_(std::move(target)),
          get_(std::move(get)),
          set_(std::move(set)),
          end_(end),
          duration_(duration) {
        if (!target_) {
            throw EngineError("a tween needs a live target component");
        }
        // The checks read the members because the parameters have been moved from by now.
        if (!get_ || !set_) {
            throw EngineError("a tween needs a getter and a setter");
        }
        // Written as a negation so that NaN is refused too; zero is allowed.
        if (!(duration >= 0)) {
            throw EngineError("a tween's duration must not be negative");
        }
    }

    double RepetitionDuration() const override { return duration_; }
    bool TargetsAlive() const override { return static_cast<bool>(target_); }
    bool RunsOn(const Component& target) const override { return target_.Raw() == &target; }
    bool RunsOn(const GameObject& object) const override {
        // Liveness is tested first because the next call goes through the target.
        return target_ && &target_->gameObject() == &object;
    }
    std::string Description() const override {
        const std::string type(target_.Raw()->TypeName());
        return target_ ? "the " + type + " of \"" + target_->gameObject().Path() + "\""
                       : "a destroyed " + type;
    }

  protected:
    // The start is read here and not in the constructor, so a change made to the value after the
    // tween was built still counts.
    void CaptureStart() override { start_ = get_(); }
    void Render(double local) override { set_(Lerp(start_, end_, Progress(local))); }
    // Sets the end value itself: blending at t = 1 could miss it by a rounding error, and a back
    // ease or a yoyo plays no part here.
    void RenderEnd() override { set_(end_); }

  private:
    Ref<Component> target_;
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    double duration_;
};

}  // namespace eng
