/*
 * Locks the weak pointer on each call and passes the request on to the tween. The setters go
 * through Require and so raise on an ended tween, whereas IsActive and Kill accept one quietly.
 * Each setter returns the handle itself so that calls chain.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/core/EngineError.h"
#include "engine/tween/Tween.h"

namespace eng {

Tween& TweenHandle::Require(const char* what) const {
    const auto tween = tween_.lock();
    if (!tween || !tween->IsActive()) {
        throw EngineError(std::string(what) + ": the tween has ended or was never made");
    }
    return *tween;  // owned by its system or sequence, which outlives this call
}

bool TweenHandle::IsActive() const {
    const auto tween = tween_.lock();
    return tween && tween->IsActive();
}

void TweenHandle::Kill(bool complete) {
    const auto tween = tween_.lock();
    if (!tween || !tween->IsActive()) {
        return;
    }
    // Comes after the early return, so an ended tween in a sequence is ignored without an error.
    // An active one is refused because its sequence has already counted its length.
    if (tween->IsNested()) {
        throw EngineError("Kill: this tween is part of a sequence; kill the sequence");
    }
    if (complete) {
        tween->Complete();
    } else {
        tween->Kill();
    }
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    Require("SetDelay").SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
    Require("SetLoops").SetLoops(loops);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    Require("SetEase").SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    Require("OnComplete").SetOnComplete(std::move(callback));
    return *this;
}

}  // namespace eng
