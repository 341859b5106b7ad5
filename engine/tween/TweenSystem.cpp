/*
 * Steps the active top-level tweens once a frame and drops those that have ended or gone into a
 * sequence. Killing only marks a tween; the vector shrinks solely in the sweep that closes
 * OnAfterRoutines, so indices stay valid when a callback adds or kills tweens during a pass. Both
 * passes fix their count first and go by index, because Add may move the vector's storage.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace eng {

namespace {

// Used while a failure is being logged: an exception from Description would otherwise leave the
// frame's loop and cost the later tweens their step.
std::string DescriptionOf(const Tween& tween) {
    try {
        return tween.Description();
    } catch (const std::exception&) {
        return "a tween";
    }
}

}  // namespace

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenSystem::OnAfterRoutines(World& world, double deltaSeconds) {
    // Callbacks may make tweens; those join from the next frame on.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An owning copy, so the tween stays alive through its own callbacks even if the vector
        // reallocates under them.
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->IsActive() || tween->IsNested()) {
            continue;
        }
        if (!tween->TargetsAlive()) {
            tween->Kill();
            continue;
        }
        try {
            tween->Advance(deltaSeconds);
        } catch (const std::exception& e) {
            world.log().Error("tween on " + DescriptionOf(*tween) + " failed: " + e.what());
            tween->Kill();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->IsNested(); });
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const auto& t) { return t->IsActive() && !t->IsNested(); }));
}

template <class Match>
int TweenSystem::KillMatching(const Match& match, bool complete) {
    int ended = 0;
    // Completion callbacks may make tweens; only those that were there are looked at.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->IsActive() || tween->IsNested() || !match(*tween)) {
            continue;
        }
        // Counted before the attempt: a tween whose target is gone ends quietly in Complete, yet
        // still counts.
        ++ended;
        if (complete) {
            tween->Complete();
        } else {
            tween->Kill();
        }
    }
    return ended;
}

int TweenSystem::KillTweensOf(const Component& target, bool complete) {
    return KillMatching([&](const Tween& t) { return t.RunsOn(target); }, complete);
}

int TweenSystem::KillTweensOf(const GameObject& object, bool complete) {
    // TargetsAlive comes first so that RunsOn is not asked about an object through a destroyed
    // target; such a tween is left for OnAfterRoutines to end.
    return KillMatching([&](const Tween& t) { return t.TargetsAlive() && t.RunsOn(object); },
                        complete);
}

void TweenSystem::KillAll(bool complete) {
    KillMatching([](const Tween&) { return true; }, complete);
}

TweenSystem& InstallTweens(World& world) {
    if (auto* installed = world.TryService<TweenSystem>()) {
        return *installed;
    }
    auto system = std::make_shared<TweenSystem>();
    // The world gets a share in the system here; the service and the returned reference both rely
    // on it keeping that share.
    world.AddSystem(system);
    world.Provide<TweenSystem>(*system);
    return *system;
}

}  // namespace eng
