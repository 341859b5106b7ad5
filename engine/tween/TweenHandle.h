#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace eng {

class Tween;

// A value that refers to a tween without owning it: once the tween has ended (completed,
// killed, or its target destroyed) and left its system, the handle is inactive and Kill does
// nothing. Configure a tween right after making it, in the same frame:
//
//   TweenScale(finger, {1.3f, 1.3f, 1.3f}, 1.2f).SetDelay(0.6f).SetLoops(-1);
//
// The setters raise an EngineError on an ended tween, and SetDelay/SetLoops also once it has
// played or is in a sequence.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    bool IsActive() const;
    // Stops the tween where it is; with complete, it jumps to its end values and runs its
    // completion callbacks first. A tween inside a sequence is killed through its sequence.
    void Kill(bool complete = false);

    TweenHandle& SetDelay(float seconds);
    // -1 repeats without end; each repetition restarts from the start values.
    TweenHandle& SetLoops(int loops);
    TweenHandle& SetEase(Ease ease);
    // Runs once, when the tween (a sequence: the whole of it) completes; not when it is killed
    // without completing or when its target is destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);

    std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

  protected:
    Tween& Require(const char* what) const;

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace eng
