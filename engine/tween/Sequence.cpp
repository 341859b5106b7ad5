/*
 * Plays tweens and callbacks along one timeline. The building methods give each item a position
 * and keep two marks: duration_, where the next appended item starts, and lastStart_, where a
 * joined one does. Render then passes the local time on to the items it has reached, RenderEnd
 * finishes those left, and OnRepetition makes them ready for another pass. The sequence can be
 * built only until it is first played.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineError.h"

namespace eng {

namespace {
// Tolerance in seconds for rounding in summed times: at 0.9999999 an item placed at 1 is already
// due.
constexpr double kSlack = 1e-6;
}

Sequence::Sequence() {
    // Linear lets the items run at their own pace; another ease would warp the time they all
    // share.
    SetEase(Ease::Linear);
}

void Sequence::RequireBuildable(const char* what) const {
    RequireUnplayed(what);
    if (!IsActive()) {
        throw EngineError(std::string(what) + ": the sequence has ended");
    }
}

void Sequence::Insert(double position, const std::shared_ptr<Tween>& tween) {
    if (!tween) {
        throw EngineError("a sequence cannot take an empty tween");
    }
    if (tween.get() == this) {
        throw EngineError("a sequence cannot contain itself");
    }
    if (tween->IsNested()) {
        throw EngineError("the tween is already in a sequence");
    }
    // It must not have played on its own, nor ended.
    tween->RequireUnplayed("adding to a sequence");
    if (!tween->IsActive()) {
        throw EngineError("a tween that has ended cannot go into a sequence");
    }
    // An endless item would make duration_ infinite, and nothing appended after it could ever
    // start.
    if (!std::isfinite(tween->TotalDuration())) {
        throw EngineError("a tween that loops without end cannot go into a sequence");
    }
    // All checks come before this line, so a refused tween leaves the sequence unchanged.
    tween->SetParent(*this);
    items_.push_back({position, tween, {}, false});
    // After appending 2 seconds, joining 3 moves the end to 3, while joining 1 leaves it at 2.
    duration_ = std::max(duration_, position + tween->TotalDuration());
}

void Sequence::Append(const std::shared_ptr<Tween>& tween) {
    RequireBuildable("Append");
    // Taken before Insert, which moves duration_ to the end of the new tween.
    const double at = duration_;
    Insert(at, tween);
    lastStart_ = at;
}

void Sequence::Join(const std::shared_ptr<Tween>& tween) {
    RequireBuildable("Join");
    Insert(lastStart_, tween);
}

void Sequence::AppendInterval(double seconds) {
    RequireBuildable("AppendInterval");
    if (!(seconds >= 0)) {
        throw EngineError("AppendInterval: the interval must not be negative");
    }
    // A Join after an interval starts with the gap, not after it: with 2 seconds built, an
    // interval of 1 puts a Join at 2 and the next Append at 3.
    lastStart_ = duration_;
    duration_ += seconds;
}

void Sequence::AppendCallback(std::function<void()> callback) {
    RequireBuildable("AppendCallback");
    lastStart_ = duration_;
    items_.push_back({duration_, nullptr, std::move(callback), false});
}

bool Sequence::TargetsAlive() const {
    // One dead target is enough to make this false; callbacks have no target and do not count.
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& i) { return !i.tween || i.tween->TargetsAlive(); });
}

bool Sequence::RunsOn(const Component& target) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item& i) { return i.tween && i.tween->RunsOn(target); });
}

bool Sequence::RunsOn(const GameObject& object) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item& i) { return i.tween && i.tween->RunsOn(object); });
}

std::string Sequence::Description() const {
    for (const auto& item : items_) {
        if (item.tween) {
            return "a sequence on " + item.tween->Description();
        }
    }
    return "a sequence";
}

void Sequence::Render(double local) {
    // An ease bends the time the items see, not their values: progress 0.25 of 4 seconds puts them
    // at 1 second.
    const double timeline =
        ease() == Ease::Linear ? local : static_cast<double>(Progress(local)) * duration_;
    // Items are in timeline order: positions never decrease as they are added.
    for (auto& item : items_) {
        if (!IsActive()) {
            return;  // a callback killed the sequence
        }
        if (item.done || timeline + kSlack < item.position) {
            continue;
        }
        if (item.tween) {
            item.tween->GoTo(timeline - item.position);
            item.done = !item.tween->IsActive();
        } else {
            // Marked before the call, so a callback that leads back into this sequence does not
            // run twice.
            item.done = true;
            if (item.callback) {
                item.callback();
            }
        }
    }
}

void Sequence::RenderEnd() {
    for (auto& item : items_) {
        if (!IsActive()) {
            return;
        }
        if (item.done) {
            continue;
        }
        item.done = true;
        if (item.tween) {
            // Items not yet reached are completed too, in timeline order, so a jump to the end
            // still runs the remaining callbacks.
            item.tween->Complete();
        } else if (item.callback) {
            item.callback();
        }
    }
}

void Sequence::OnRepetition() {
    for (auto& item : items_) {
        // Without this reset both render methods would skip the item on the next pass.
        item.done = false;
        if (item.tween) {
            item.tween->Rewind();
        }
    }
}

}  // namespace eng
