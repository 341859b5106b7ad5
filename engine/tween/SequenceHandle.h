#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace eng {

class Sequence;

// A TweenHandle to a sequence, with the steps that build it. Build it in the frame it is made:
//
//   MakeSequence(world)
//       .Append(TweenScaleX(toast, 1.2f, 0.15f))
//       .Join(TweenScaleY(toast, 1.1f, 0.15f))
//       .Append(TweenScale(toast, {1, 1, 1}, 0.09f))
//       .OnComplete([...] { ... });
//
// A tween put into a sequence belongs to it and no longer plays on its own.
class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<Sequence>& sequence);

    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);

  private:
    Sequence& RequireSequence(const char* what) const;

    std::weak_ptr<Sequence> sequence_;
};

}  // namespace eng
