#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

class Component;
class GameObject;
class Tween;
class World;

// Plays the tweens of one world, in the late step of every frame (after delayed calls and
// routines) with the frame's delta time; a tween made during a frame's earlier steps plays that
// frame's time already. Tweens play in the order they were made. A tween whose target was
// destroyed ends quietly; one whose step throws (a failing setter or callback) is logged at
// error level and ended, and the others go on.
class TweenSystem final : public WorldSystem {
  public:
    void Add(std::shared_ptr<Tween> tween);

    void OnAfterRoutines(World& world, double deltaSeconds) override;

    // Top-level tweens still playing or waiting; a sequence counts once.
    std::size_t ActiveCount() const;
    // Ends every tween that runs on the target (or on any component of the object); a sequence
    // ends as a whole when one of its tweens does. Without complete they stop where they are;
    // with it they jump to their end values and run their completion callbacks. Returns how
    // many top-level tweens were ended.
    int KillTweensOf(const Component& target, bool complete = false);
    int KillTweensOf(const GameObject& object, bool complete = false);
    void KillAll(bool complete = false);

  private:
    template <class Match>
    int KillMatching(const Match& match, bool complete);

    std::vector<std::shared_ptr<Tween>> tweens_;  // creation order
};

// Adds the tween system to the world (once; later calls return the same one) and provides it
// as a service, which the tween functions find through their target's world.
TweenSystem& InstallTweens(World& world);

}  // namespace eng
