#pragma once

#include <any>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineError.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class Clock;
class ComponentRegistry;
class Component;
class GameObject;
struct RoutineState;
template <class T>
class Task;

// The scene and its frame loop. One frame (Step), in this order:
//   1. platform events (systems: quit, window, keys, text, pointer routing);
//   2. start steps of live components that have not started, in creation order (components
//      created during this step start in it too);
//   3. per-frame steps (Update) of live components, in creation order;
//   4. due delayed calls, routine resumptions (next frame, time waits, finished requests), then
//      the systems' late step (tweens);
//   5. drawing, when it is on;
//   6. end of frame: pending destructions, then a scene load if one was asked for.
// An exception thrown inside any step ends that step only: it is logged at error level.
//
// Services (store, clock, resources, audio, web requests...) are handed to the World at set-up
// and found by type, so every test builds its own world with its own fakes.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services.
    template <class T>
    void Provide(T& service) {
        services_[typeid(T)] = &service;
    }
    template <class T>
    T& Service() const {
        const auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            throw EngineError(std::string("no service of type ") + typeid(T).name());
        }
        return *static_cast<T*>(it->second);
    }
    template <class T>
    T* TryService() const {
        const auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    Log& log() { return *log_; }
    void SetLog(Log& log) { log_ = &log; }
    Clock& clock() const;
    void SetClock(Clock& clock) { clock_ = &clock; }
    ComponentRegistry& registry() { return *registry_; }

    // Objects.
    Ref<GameObject> CreateObject(std::string name, const Ref<GameObject>& parent = {});
    // Takes effect at the end of the frame: the object leaves the tree, its delayed calls and
    // routines are cancelled and every handle to it tests empty.
    void Destroy(const Ref<GameObject>& object);
    void Destroy(const Ref<Component>& component);
    // An active object of that name anywhere in the scene (depth first, roots in order).
    Ref<GameObject> Find(std::string_view name) const;
    std::vector<Ref<GameObject>> Roots() const;
    void DontDestroyOnLoad(GameObject& object);
    // Every root not marked to survive is destroyed at the end of the frame, then the loader
    // installed by the data layer builds the named scene.
    void LoadScene(std::string name);
    void SetSceneLoader(std::function<void(World&, const std::string&)> loader) {
        sceneLoader_ = std::move(loader);
    }

    // Frame loop.
    void Step(double deltaSeconds);
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    std::uint64_t frameCount() const { return frame_; }
    // When the frame being stepped began, on the machine's clock: for work that fits itself into
    // what is left of a frame.
    std::chrono::steady_clock::time_point stepStartedAt() const { return stepStartedAt_; }
    void AddSystem(std::shared_ptr<WorldSystem> system);
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // Quitting: a request is honoured by the app's loop, which then calls RunQuit once: every
    // live component's quit step, then the systems' (the store is written last).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void RunQuit();

    // Delayed calls by operation name, owned by a component and cancelled with it.
    void Invoke(Component& owner, const std::string& operation, double delaySeconds);
    void CancelInvoke(Component& owner, const std::string& operation);  // "" cancels all
    bool IsInvoking(const Component& owner, const std::string& operation) const;
    // A delayed call of any callable, owned by a component (or by nobody when owner is null).
    void Schedule(Component* owner, const std::string& name, double delaySeconds,
                  std::function<void()> call);

    // Routines. The task starts at once and runs to its first suspension.
    std::shared_ptr<RoutineState> StartRoutine(Task<void> task, Component* owner = nullptr,
                                               std::string name = {});
    void StopRoutines(const Component& owner);
    std::size_t RunningRoutines() const { return routines_.size(); }

    // Called by the awaitables of Routine.h.
    void ScheduleNextFrame(const std::shared_ptr<RoutineState>& routine, std::coroutine_handle<> h);
    void ScheduleAfter(const std::shared_ptr<RoutineState>& routine, std::coroutine_handle<> h,
                       double seconds);
    void ScheduleReady(const std::shared_ptr<RoutineState>& routine, std::coroutine_handle<> h);

    // Runs fn for a component step; an exception is logged with the step and the object's path.
    template <class F>
    void Guard(const Component* component, std::string_view step, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportFailure(component, step, e.what());
        } catch (...) {
            ReportFailure(component, step, "unknown exception");
        }
    }
    void ReportFailure(const Component* component, std::string_view step, std::string_view what);

    // Used by GameObject and the template loader.
    void Register(const std::shared_ptr<Component>& component);
    void AddRoot(const std::shared_ptr<GameObject>& object);
    void RemoveRoot(const GameObject& object);
    // Brings Awake/OnEnable/OnDisable of a subtree in line with its activity.
    void RefreshActivation(GameObject& root);
    void RefreshActivation(Component& component);
    // A new object outside the scene; AttachDetached puts a finished tree in (a root when the
    // parent is empty) without running any step.
    std::shared_ptr<GameObject> NewObject(std::string name);
    void AttachDetached(const std::shared_ptr<GameObject>& root, const Ref<GameObject>& parent);
    // Drops a tree that never reached the scene (a load that failed half way): its objects and
    // components end destroyed, and the lists that tie them together are cut so it is freed.
    void DiscardDetached(GameObject& root);

  private:
    struct DelayedCall;
    struct Resumption;
    struct RunningRoutine;

    void RunStarts();
    void RunUpdates();
    void RunDelayedCalls();
    void RunResumptions();
    void ProcessDestructions();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CancelOwned(const Component& component);
    void Resume(const std::shared_ptr<RoutineState>& routine, std::coroutine_handle<> h);
    void FinishRoutineIfDone(const std::shared_ptr<RoutineState>& routine);
    void CompactComponents();

    Log ownLog_;
    Log* log_ = &ownLog_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unordered_map<std::type_index, void*> services_;

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<Component>> components_;  // creation order
    std::uint64_t nextCreationIndex_ = 0;
    std::vector<std::weak_ptr<GameObject>> pendingObjects_;
    std::vector<std::weak_ptr<Component>> pendingComponents_;
    std::string pendingScene_;
    std::function<void(World&, const std::string&)> sceneLoader_;

    std::vector<DelayedCall> delayed_;
    std::uint64_t nextCallSequence_ = 0;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<Resumption> resumptions_;

    std::vector<std::shared_ptr<WorldSystem>> systems_;
    double time_ = 0;
    double deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    std::chrono::steady_clock::time_point stepStartedAt_;
    bool drawing_ = false;
    bool quitRequested_ = false;
    bool inTeardown_ = false;
    RoutineState* resuming_ = nullptr;
};

}  // namespace eng
