/*
 * Turns elapsed time into what a tween shows. GoTo waits out the delay, takes the start values
 * once through Start, then either renders inside the current repetition or ends through Finish;
 * Complete goes through Start and Finish at once. RenderEnd can run callbacks that kill the tween,
 * so the state is checked again after it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/EngineError.h"

namespace eng {

namespace {
// Durations arrive as floats; a microsecond of slack lets 9 frames of 1/60 s finish 0.15 s.
constexpr double kSlack = 1e-6;
}  // namespace

void Tween::RequireUnplayed(const char* what) const {
    if (played_ || IsNested()) {
        throw EngineError(std::string(what) + ": a tween can be changed only before it plays " +
                          "and before it goes into a sequence");
    }
}

void Tween::SetDelay(double seconds) {
    RequireUnplayed("SetDelay");
    // Written as a negation so that NaN is refused as well.
    if (!(seconds >= 0)) {
        throw EngineError("SetDelay: the delay must not be negative");
    }
    delay_ = seconds;
}

void Tween::SetLoops(int loops) {
    RequireUnplayed("SetLoops");
    if (loops == 0 || loops < -1) {
        throw EngineError("SetLoops: loops must be -1 (without end) or at least 1, not " +
                          std::to_string(loops));
    }
    loops_ = loops;
}

double Tween::TotalDuration() const {
    // An endless tween with zero-length repetitions falls through and totals just its delay,
    // matching GoTo, which finishes it once the delay is over.
    if (loops_ < 0 && RepetitionDuration() > 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay_ + RepetitionDuration() * std::max(loops_, 1);
}

float Tween::Progress(double local) const {
    const double duration = RepetitionDuration();
    return Evaluate(ease_, duration > 0 ? static_cast<float>(local / duration) : 1.0f);
}

void Tween::Start() {
    if (!started_) {
        started_ = true;
        CaptureStart();
    }
}

void Tween::GoTo(double elapsed) {
    if (!IsActive()) {
        return;
    }
    played_ = true;
    elapsed_ = elapsed;
    if (elapsed + kSlack < delay_) {
        return;
    }
    Start();
    const double duration = RepetitionDuration();
    const double t = std::max(0.0, elapsed - delay_);
    if (duration <= 0 || (loops_ > 0 && t + kSlack >= duration * loops_)) {
        Finish();
        return;
    }
    // With a delay of 0.5, a duration of 1 and 3 loops, elapsed 2.2 gives t = 1.7, repetition 1
    // and a local time of 0.7.
    const auto repetition = static_cast<std::int64_t>(std::floor((t + kSlack) / duration));
    if (repetition != repetition_) {
        // The old repetition is closed before the new one opens. A long frame that crosses several
        // repetitions does this only once.
        RenderEnd();
        if (!IsActive()) {
            return;
        }
        repetition_ = repetition;
        OnRepetition();
    }
    // The slack can lift t = 0.9999995 into repetition 1 of a 1 s tween, leaving a slightly
    // negative rest; the clamp keeps it at 0.
    Render(std::max(0.0, t - static_cast<double>(repetition) * duration));
}

void Tween::Complete() {
    if (!IsActive()) {
        return;
    }
    if (!TargetsAlive()) {
        Kill();
        return;
    }
    played_ = true;
    Start();
    Finish();
}

void Tween::Finish() {
    RenderEnd();
    if (!IsActive()) {
        return;  // a callback inside the tween killed it
    }
    // Set before the callback runs, so the callback finds the tween ended and a handle's Kill
    // inside it does nothing.
    state_ = State::Completed;
    if (onComplete_) {
        const auto callback = onComplete_;  // the callback may replace itself
        callback();
    }
}

void Tween::Rewind() {
    state_ = State::Active;
    elapsed_ = 0;
    repetition_ = 0;
}

}  // namespace eng
