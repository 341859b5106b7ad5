#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace eng {

class Component;
class GameObject;

// One running animation: a value tween or a sequence. Game code holds it through a TweenHandle;
// the TweenSystem owns top-level tweens, a sequence owns the tweens put into it.
//
// Timing: after the start delay (before the first repetition only) it plays `loops`
// repetitions (-1: without end); each repetition starts again from the start values, which are
// taken when the tween first starts playing, after its delay.
class Tween {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Delay and loops can be set only before the tween has been given any time and while it is
    // not in a sequence (which has counted its length already); an EngineError otherwise.
    void SetDelay(double seconds);
    void SetLoops(int loops);
    void SetEase(Ease ease) { ease_ = ease; }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    // Raises, naming `what`, once the tween has been given time or is in a sequence.
    void RequireUnplayed(const char* what) const;

    double delay() const { return delay_; }
    int loops() const { return loops_; }
    // One repetition, without the delay.
    virtual double RepetitionDuration() const = 0;
    // The delay and every repetition; infinite for endless loops.
    double TotalDuration() const;

    // Neither completed nor killed (nor ended because its target was destroyed).
    bool IsActive() const { return state_ == State::Active; }
    bool IsNested() const { return parent_ != nullptr; }

    // Advances a top-level tween by one frame.
    void Advance(double deltaSeconds) { GoTo(elapsed_ + deltaSeconds); }
    // Shows the tween `elapsed` seconds after it began, delay included.
    void GoTo(double elapsed);
    // Jumps to the end values and runs the completion callbacks; a tween whose target is gone
    // ends quietly instead.
    void Complete();
    // Stops where it is, without any callback.
    void Kill() { state_ = State::Killed; }
    // Back to its beginning for another repetition of the sequence that holds it; it keeps the
    // start values it took.
    void Rewind();
    // Called by the sequence that takes it in.
    void SetParent(const Tween& parent) { parent_ = &parent; }

    // False once a target it animates was destroyed.
    virtual bool TargetsAlive() const = 0;
    virtual bool RunsOn(const Component& target) const = 0;
    virtual bool RunsOn(const GameObject& object) const = 0;
    // What it animates, for error lines.
    virtual std::string Description() const = 0;

  protected:
    Tween() = default;

    // Takes the start values (once, when it first plays).
    virtual void CaptureStart() = 0;
    // Shows the tween `local` seconds into a repetition, 0 <= local < RepetitionDuration().
    virtual void Render(double local) = 0;
    // Shows the end of a repetition: the end values (a sequence runs whatever it has not run).
    virtual void RenderEnd() = 0;
    // A new repetition begins.
    virtual void OnRepetition() {}

    Ease ease() const { return ease_; }
    // The eased progress (0 to 1, beyond for the back eases) at `local` seconds.
    float Progress(double local) const;

  private:
    enum class State { Active, Completed, Killed };

    void Start();
    void Finish();

    double delay_ = 0;
    int loops_ = 1;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
    const Tween* parent_ = nullptr;

    State state_ = State::Active;
    double elapsed_ = 0;
    bool played_ = false;   // it has been given time
    bool started_ = false;  // its delay is over and its start values are taken
    std::int64_t repetition_ = 0;
};

}  // namespace eng
