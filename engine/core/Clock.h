#pragma once

#include "engine/core/DateTime.h"

namespace eng {

// The local clock. The frame loop advances it by each frame's duration; a real clock ignores that.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual void Advance(double /*seconds*/) {}
};

// The device's local time.
class SystemClock final : public Clock {
  public:
    DateTime Now() const override;
};

// A clock that starts at a given local time and runs with game time: tests and --clock.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(DateTime start) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Advance(double seconds) override { now_ = now_.AddSeconds(seconds); }
    void Set(DateTime value) { now_ = value; }

  private:
    DateTime now_;
};

}  // namespace eng
