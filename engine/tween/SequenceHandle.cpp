/*
 * Build steps for a sequence, each passed on to the Sequence that this class and its base both
 * refer to weakly. Every step returns the SequenceHandle, so steps chain. The setters inherited
 * from TweenHandle return a TweenHandle& instead, so in a chain they go after the last step.
 */
#include "engine/tween/SequenceHandle.h"

#include <string>

#include "engine/core/EngineError.h"
#include "engine/tween/Sequence.h"

namespace eng {

SequenceHandle::SequenceHandle(const std::shared_ptr<Sequence>& sequence)
    : TweenHandle(std::weak_ptr<Tween>(sequence)), sequence_(sequence) {}

Sequence& SequenceHandle::RequireSequence(const char* what) const {
    const auto sequence = sequence_.lock();
    // A sequence that has ended but is still held somewhere is refused just like one that is gone.
    if (!sequence || !sequence->IsActive()) {
        throw EngineError(std::string(what) + ": the sequence has ended or was never made");
    }
    return *sequence;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    RequireSequence("Append").Append(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    RequireSequence("Join").Join(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    RequireSequence("AppendInterval").AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    RequireSequence("AppendCallback").AppendCallback(std::move(callback));
    return *this;
}

}  // namespace eng
