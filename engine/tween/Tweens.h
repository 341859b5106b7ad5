#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class World;

// Making tweens. Each plays on the TweenSystem of its target's world (InstallTweens first; an
// EngineError otherwise) from the current frame on, and takes its start value when it starts
// playing, after its delay. Durations are in seconds of game time. Property tweens ease with
// Ease::OutQuad unless told otherwise (SetEase). A tween needs a live target: it ends quietly,
// without calling back, once the target is destroyed.

// A value reached through a getter and a setter on behalf of `target`; the colour and fade
// tweens of user-interface graphics are built on these.
TweenHandle TweenFloat(const Ref<Component>& target, std::function<float()> get,
                       std::function<void(float)> set, float end, float duration);
TweenHandle TweenVec3(const Ref<Component>& target, std::function<Vec3()> get,
                      std::function<void(Vec3)> set, Vec3 end, float duration);
TweenHandle TweenColor(const Ref<Component>& target, std::function<Color()> get,
                       std::function<void(Color)> set, Color end, float duration);

// The local scale of a transform: all three axes, or one of x and y, leaving the others free
// for other tweens.
TweenHandle TweenScale(const Ref<Transform>& target, Vec3 end, float duration);
TweenHandle TweenScale(const Ref<Transform>& target, float end, float duration);
TweenHandle TweenScaleX(const Ref<Transform>& target, float end, float duration);
TweenHandle TweenScaleY(const Ref<Transform>& target, float end, float duration);

// An empty sequence, to be built in the same frame (see SequenceHandle).
SequenceHandle MakeSequence(World& world);

// Ends every tween running on the target component, or on any component of the object, and
// every sequence holding one; without complete they stop where they are and call nothing.
// Returns how many were ended; an empty or destroyed target has none.
int KillTweens(const Ref<Component>& target, bool complete = false);
int KillTweens(const Ref<GameObject>& object, bool complete = false);

}  // namespace eng
