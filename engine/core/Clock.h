#pragma once

#include "engine/core/DateTime.h"

namespace eng {

// The local clock. The frame loop advances it by each frame's duration; a real clock ignores that.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual void Advance(double /*seconds*/) {}
    // The device's local time at a moment given in universal time (UTC).
    virtual DateTime ToLocal(const DateTime& utc) const = 0;
};

// The device's local time.
class SystemClock final : public Clock {
  public:
    DateTime Now() const override;
    DateTime ToLocal(const DateTime& utc) const override;
    // Seconds local time is ahead of UTC now, by the machine's time zone.
    static int CurrentUtcOffsetSeconds();
};

// A clock that starts at a given local time and runs with game time: tests and --clock. Its
// time zone is a fixed offset from UTC (UTC itself unless given).
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(DateTime start, int utcOffsetSeconds = 0)
        : now_(start), utcOffsetSeconds_(utcOffsetSeconds) {}
    DateTime Now() const override { return now_; }
    void Advance(double seconds) override { now_ = now_.AddSeconds(seconds); }
    DateTime ToLocal(const DateTime& utc) const override {
        return utc.AddSeconds(utcOffsetSeconds_);
    }
    void Set(DateTime value) { now_ = value; }
    void SetUtcOffset(int seconds) { utcOffsetSeconds_ = seconds; }

  private:
    DateTime now_;
    int utcOffsetSeconds_;
};

}  // namespace eng
