/*
 * Runs the game's object tree frame by frame. Step is the hub: it advances time, lets systems take
 * events, starts and updates components, runs due delayed calls, resumes waiting routines, draws,
 * and only then carries out queued destructions and a queued scene change. The world's components_
 * keeps weak entries in creation order, while roots_ and the lists inside the objects hold the
 * strong ones. Lifecycle callbacks go through Guard under a step name. Delayed calls and routines
 * point weakly at their owning component, and CancelOwned drops them when it is destroyed.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace eng {

struct World::DelayedCall {
    std::weak_ptr<Component> owner;
    // Tells a call that never had an owner from one whose owner is gone, as both give an empty
    // lock().
    bool hasOwner = false;
    std::string name;
    double due = 0;
    std::uint64_t sequence = 0;
    std::function<void()> call;
};

struct World::Resumption {
    enum class Kind { NextFrame, Time, Ready };
    // Weak, and checked before handle is used: the coroutine frame behind the handle is freed once
    // the routine leaves routines_.
    std::weak_ptr<RoutineState> routine;
    std::coroutine_handle<> handle;
    Kind kind = Kind::Ready;
    std::uint64_t frame = 0;
    double due = 0;
};

struct World::RunningRoutine {
    std::shared_ptr<RoutineState> state;
    // Owns the outermost coroutine frame; a task it awaits as a temporary or local lives in that
    // frame and is freed with it.
    Task<void> task;
};

namespace {
// Due times are compared with a little slack so that 12 frames of 1/60 s reach 0.2 s.
constexpr double kTimeSlack = 1e-9;
}  // namespace

World::World()
    : ownClock_(std::make_unique<VirtualClock>(DateTime::FromFields(2026, 1, 1))),
      registry_(std::make_unique<ComponentRegistry>()) {
    clock_ = ownClock_.get();
    Provide<ComponentRegistry>(*registry_);
}

World::~World() {
    inTeardown_ = true;
    // Coroutine frames go first, while the objects their locals may refer to still exist.
    routines_.clear();
    resumptions_.clear();
    delayed_.clear();
    const auto roots = roots_;
    for (const auto& root : roots) {
        DestroyNow(*root);
    }
    roots_.clear();
    // Handles elsewhere may still hold components; clearing world_ leaves them no pointer to a
    // world that is gone.
    for (const auto& weak : components_) {
        if (auto c = weak.lock()) {
            c->world_ = nullptr;
            c->destroyed_ = true;
        }
    }
}

Clock& World::clock() const {
    return *clock_;
}

// ---- objects ---------------------------------------------------------------------------------

std::shared_ptr<GameObject> World::NewObject(std::string name) {
    std::shared_ptr<GameObject> object(new GameObject());  // the constructor is private to World
    object->name_ = std::move(name);
    object->world_ = this;
    // The transform is the first entry in components_ from birth. The object is not yet in roots_
    // or under a parent, so the caller must place it.
    auto transform = std::make_shared<Transform>();
    transform->owner_ = object;
    transform->world_ = this;
    object->transform_ = transform;
    object->components_.push_back(transform);
    Register(transform);
    return object;
}

Ref<GameObject> World::CreateObject(std::string name, const Ref<GameObject>& parent) {
    auto object = NewObject(std::move(name));
    // IsSet, not the bool test, so a destroyed parent reaches CheckAlive instead of quietly making
    // the object a root.
    if (parent.IsSet()) {
        parent->CheckAlive("CreateObject (as the parent)");
        parent->children_.push_back(object);
        object->parent_ = parent.Shared();
    } else {
        roots_.push_back(object);
    }
    // Last, so that Awake and OnEnable already see the object in its place in the tree.
    RefreshActivation(*object);
    return Ref<GameObject>(object);
}

void World::AttachDetached(const std::shared_ptr<GameObject>& root, const Ref<GameObject>& parent) {
    if (parent.IsSet()) {
        parent->AdoptDetached(root);
    } else {
        roots_.push_back(root);
    }
}

// Throws away a tree without OnDisable or OnDestroy; ReleaseCallbacks is the only hook called.
void World::DiscardDetached(GameObject& root) {
    std::vector<GameObject*> nodes;
    root.CollectDepthFirst(nodes);
    // Backwards, so with parents listed before children a child is handled while its parent's
    // children_ still owns it.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject* node = *it;
        for (const auto& c : node->components_) {
            c->destroyed_ = true;
            Guard(c.get(), "ReleaseCallbacks", [&] { c->ReleaseCallbacks(); });
        }
        node->destroyed_ = true;
        node->children_.clear();
        node->components_.clear();
    }
}

void World::Register(const std::shared_ptr<Component>& component) {
    // Indexes grow with registration and components_ has the same order, so RunStarts and
    // RunUpdates visit older components first.
    component->creationIndex_ = nextCreationIndex_++;
    components_.push_back(component);
}

void World::AddRoot(const std::shared_ptr<GameObject>& object) {
    roots_.push_back(object);
}

void World::RemoveRoot(const GameObject& object) {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &object; });
}

std::vector<Ref<GameObject>> World::Roots() const {
    std::vector<Ref<GameObject>> out;
    for (const auto& r : roots_) {
        out.emplace_back(r);
    }
    return out;
}

void World::Destroy(const Ref<GameObject>& object) {
    if (!object) {
        return;
    }
    // Only queued: destroyed_ stays false, so handles still test as set, until ProcessDestructions
    // runs in Step. A second call before then queues the object twice, and the destroyed_ check
    // there skips the repeat.
    object->destroyPending_ = true;
    pendingObjects_.push_back(object.Shared());
}

void World::Destroy(const Ref<Component>& component) {
    if (!component) {
        return;
    }
    if (dynamic_cast<const Transform*>(component.Raw()) != nullptr) {
        throw EngineError("a transform cannot be destroyed on its own; destroy its object");
    }
    pendingComponents_.push_back(component.Shared());
}

Ref<GameObject> World::Find(std::string_view name) const {
    for (const auto& root : roots_) {
        // A root has no parent, so its own flag rules out the whole tree without walking it.
        if (!root->activeSelf_ || root->destroyed_) {
            continue;
        }
        std::vector<GameObject*> stack;
        root->CollectDepthFirst(stack);
        for (GameObject* node : stack) {
            if (node->name_ == name && node->activeInHierarchy()) {
                return node->SelfRef();
            }
        }
    }
    return {};
}

void World::DontDestroyOnLoad(GameObject& object) {
    object.CheckAlive("DontDestroyOnLoad");
    // A scene change looks at the flag on roots only, so marking a child keeps its entire tree.
    GameObject* root = &object;
    while (auto p = root->parent_.lock()) {
        root = p.get();
    }
    root->dontDestroyOnLoad_ = true;
}

void World::LoadScene(std::string name) {
    // Takes effect near the end of Step; a later call before that replaces the name, and an empty
    // name counts as no request.
    pendingScene_ = std::move(name);
}

// ---- activation ------------------------------------------------------------------------------

void World::RefreshActivation(Component& c) {
    if (c.destroyed_) {
        return;
    }
    auto owner = c.owner_.lock();
    const bool active = owner && owner->activeInHierarchy() && !owner->destroyed_;
    // Awake runs once, the first time the owner is active, even if the component itself is
    // disabled.
    if (active && !c.awoken_) {
        c.awoken_ = true;
        Guard(&c, "Awake", [&] { c.Awake(); });
    }
    // enabled_ and destroyed_ are read after Awake, which may have changed them.
    const bool shouldLive = active && c.enabled_ && c.awoken_ && !c.destroyed_;
    if (shouldLive != c.live_) {
        // Set before the callback, so a nested refresh with the same outcome finds no change and
        // does not call it again.
        c.live_ = shouldLive;
        if (shouldLive) {
            Guard(&c, "OnEnable", [&] { c.OnEnable(); });
        } else {
            Guard(&c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
}

void World::RefreshActivation(GameObject& root) {
    std::vector<GameObject*> nodes;
    root.CollectDepthFirst(nodes);
    for (GameObject* node : nodes) {
        const auto components = node->components_;  // a step may add components
        for (const auto& c : components) {
            RefreshActivation(*c);
        }
    }
}

// ---- frame loop ------------------------------------------------------------------------------

void World::AddSystem(std::shared_ptr<WorldSystem> system) {
    systems_.push_back(std::move(system));
}

void World::Step(double deltaSeconds) {
    stepStartedAt_ = std::chrono::steady_clock::now();
    ++frame_;
    deltaTime_ = deltaSeconds;
    // Time moves before the callbacks, so a delay of 0.5 set at 5.0 is due in the step that brings
    // time_ to 5.5.
    time_ += deltaSeconds;
    clock_->Advance(deltaSeconds);

    for (const auto& s : systems_) {
        Guard(nullptr, "platform events", [&] { s->OnPlatformEvents(*this); });
    }
    RunStarts();
    RunUpdates();
    for (const auto& s : systems_) {
        Guard(nullptr, "system step", [&] { s->OnBeforeRoutines(*this); });
    }
    RunDelayedCalls();
    RunResumptions();
    for (const auto& s : systems_) {
        Guard(nullptr, "late step", [&] { s->OnAfterRoutines(*this, deltaSeconds); });
    }
    if (drawing_) {
        for (const auto& s : systems_) {
            Guard(nullptr, "drawing", [&] { s->OnDraw(*this); });
        }
    }
    // After drawing, so an object destroyed during Update is still there for this frame's OnDraw.
    ProcessDestructions();
    if (!pendingScene_.empty()) {
        // Taken out before loading, so a LoadScene call made by the loader stays queued for the
        // next step.
        const std::string scene = std::exchange(pendingScene_, {});
        const auto roots = roots_;
        for (const auto& root : roots) {
            if (!root->dontDestroyOnLoad_) {
                DestroyNow(*root);
            }
        }
        if (sceneLoader_) {
            Guard(nullptr, "scene load", [&] { sceneLoader_(*this, scene); });
        } else {
            log_->Error("no scene loader: cannot load the scene \"" + scene + "\"");
        }
    }
    for (const auto& s : systems_) {
        Guard(nullptr, "end of frame", [&] { s->OnEndFrame(*this); });
    }
    CompactComponents();
}

void World::RunStarts() {
    // The size is read anew on each pass, so live components registered by a Start are started in
    // the same frame. The index also survives growth of the vector, where iterators would not.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i].lock();
        if (!c || c->started_ || !c->live_ || c->destroyed_) {
            continue;
        }
        // Set first, so Start is not called a second time even if it fails.
        c->started_ = true;
        Guard(c.get(), "Start", [&] { c->Start(); });
    }
}

void World::RunUpdates() {
    // The count is fixed up front: components added by an Update wait until the next frame, after
    // their Start.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto c = components_[i].lock();
        if (!c || !c->started_ || !c->live_ || c->destroyed_) {
            continue;
        }
        Guard(c.get(), "Update", [&] { c->Update(); });
    }
}

void World::RunQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i].lock();
        if (!c || !c->live_ || c->destroyed_) {
            continue;
        }
        Guard(c.get(), "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    for (const auto& s : systems_) {
        Guard(nullptr, "quit", [&] { s->OnQuit(*this); });
    }
}

void World::CompactComponents() {
    // Sweeping is put off until it pays. With 300 entries, 149 dead ones give 298 and nothing
    // happens, while 150 give 300 and the sweep runs; survivors keep their order.
    if (components_.size() < 256) {
        return;
    }
    std::size_t dead = 0;
    for (const auto& w : components_) {
        const auto c = w.lock();
        dead += (!c || c->destroyed_) ? 1 : 0;
    }
    if (dead * 2 < components_.size()) {
        return;
    }
    std::erase_if(components_, [](const auto& w) {
        const auto c = w.lock();
        return !c || c->destroyed_;
    });
}

// ---- failures --------------------------------------------------------------------------------

void World::ReportFailure(const Component* component, std::string_view step,
                          std::string_view what) {
    std::string line;
    if (component != nullptr) {
        line += std::string(component->TypeName()) + "." + std::string(step);
        if (auto owner = component->owner_.lock()) {
            line += " on \"" + owner->Path() + "\"";
        }
    } else {
        line += std::string(step);
    }
    line += " failed: ";
    line += what;
    log_->Error(line);
}

// ---- destruction -----------------------------------------------------------------------------

void World::ProcessDestructions() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Swapped out first, so destructions requested by callbacks go to fresh lists for the next
        // round.
        auto components = std::exchange(pendingComponents_, {});
        for (const auto& weak : components) {
            if (auto c = weak.lock()) {
                DestroyComponentNow(*c);
            }
        }
        auto objects = std::exchange(pendingObjects_, {});
        for (const auto& weak : objects) {
            if (auto o = weak.lock(); o && !o->destroyed_) {
                DestroyNow(*o);
            }
        }
    }
}

// The caller must hold a shared pointer, since the erase at the end may drop the object's own
// strong one.
void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) {
        return;
    }
    if (c.live_) {
        c.live_ = false;
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
    // OnDestroy is paired with Awake: a component that was never active gets neither.
    if (c.awoken_) {
        Guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    c.destroyed_ = true;
    // After OnDestroy, so calls and routines that OnDestroy itself starts for this component are
    // cancelled as well.
    CancelOwned(c);
    Guard(&c, "ReleaseCallbacks", [&] { c.ReleaseCallbacks(); });
    if (auto owner = c.owner_.lock()) {
        std::erase_if(owner->components_, [&](const auto& p) { return p.get() == &c; });
    }
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    // Unlinking from the parent or from roots_ below may release the last other owner.
    auto keepAlive = object.shared_from_this();
    std::vector<GameObject*> nodes;
    object.CollectDepthFirst(nodes);
    // OnDisable goes through the whole tree before the first OnDestroy, so those callbacks meet a
    // tree already switched off.
    for (GameObject* node : nodes) {
        for (const auto& c : node->components_) {
            if (c->live_) {
                c->live_ = false;
                Guard(c.get(), "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    for (GameObject* node : nodes) {
        const auto components = node->components_;
        for (const auto& c : components) {
            if (c->awoken_ && !c->destroyed_) {
                Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
            }
            c->destroyed_ = true;
            CancelOwned(*c);
            Guard(c.get(), "ReleaseCallbacks", [&] { c->ReleaseCallbacks(); });
        }
    }
    if (auto p = object.parent_.lock()) {
        std::erase_if(p->children_, [&](const auto& ch) { return ch.get() == &object; });
    } else {
        RemoveRoot(object);
    }
    // Dropping the lists breaks reference cycles between the objects of the destroyed tree;
    // handles still hold whatever they point at.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject* node = *it;
        node->destroyed_ = true;
        node->children_.clear();
        node->components_.clear();
        if (inTeardown_) {
            node->world_ = nullptr;
        }
    }
}

// ---- delayed calls ---------------------------------------------------------------------------

void World::Invoke(Component& owner, const std::string& operation, double delaySeconds) {
    // typeid on the reference gives the most derived type, so the lookup uses the operations of
    // the actual class.
    const ComponentType* type = registry_->Find(typeid(owner));
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    if (op == nullptr) {
        throw EngineError("Invoke: " + std::string(owner.TypeName()) + " has no operation \"" +
                          operation + "\"");
    }
    auto call = op->call;
    // Weak, so a pending call does not keep its component alive.
    std::weak_ptr<Component> weak = owner.weak_from_this();
    Schedule(&owner, operation, delaySeconds, [call, weak] {
        if (auto c = weak.lock()) {
            call(*c);
        }
    });
}

void World::Schedule(Component* owner, const std::string& name, double delaySeconds,
                     std::function<void()> call) {
    DelayedCall entry;
    // A null owner makes a free call that CancelInvoke and CancelOwned leave alone.
    if (owner != nullptr) {
        entry.owner = owner->weak_from_this();
        entry.hasOwner = true;
    }
    entry.name = name;
    entry.due = time_ + delaySeconds;
    entry.sequence = nextCallSequence_++;
    entry.call = std::move(call);
    delayed_.push_back(std::move(entry));
}

// An empty operation matches each waiting call of this owner; IsInvoking has no such wildcard.
void World::CancelInvoke(Component& owner, const std::string& operation) {
    std::erase_if(delayed_, [&](const DelayedCall& d) {
        return d.hasOwner && d.owner.lock().get() == &owner &&
               (operation.empty() || d.name == operation);
    });
}

bool World::IsInvoking(const Component& owner, const std::string& operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return d.hasOwner && d.owner.lock().get() == &owner && d.name == operation;
    });
}

void World::RunDelayedCalls() {
    std::vector<DelayedCall> due;
    std::vector<DelayedCall> later;
    // Due calls are split off and delayed_ is replaced before the first one runs, so a call
    // scheduled from within, even with zero delay, waits for a later step.
    for (auto& d : delayed_) {
        (d.due <= time_ + kTimeSlack ? due : later).push_back(std::move(d));
    }
    delayed_ = std::move(later);
    // After one long step, a call due at 1.1 runs before one due at 1.3, whichever was made first;
    // equal times go by sequence.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& d : due) {
        std::shared_ptr<Component> owner;
        if (d.hasOwner) {
            owner = d.owner.lock();
            if (!owner || owner->destroyed_) {
                continue;
            }
        }
        Guard(owner.get(), d.name.empty() ? "delayed call" : d.name, d.call);
    }
}

void World::CancelOwned(const Component& component) {
    // Entries whose owner has expired are swept out too, whichever component is being cancelled.
    std::erase_if(delayed_, [&](const DelayedCall& d) {
        const auto o = d.owner.lock();
        return d.hasOwner && (!o || o.get() == &component);
    });
    StopRoutines(component);
}

// ---- routines --------------------------------------------------------------------------------

std::shared_ptr<RoutineState> World::StartRoutine(Task<void> task, Component* owner,
                                                  std::string name) {
    auto state = std::make_shared<RoutineState>();
    state->world = this;
    state->name = std::move(name);
    if (owner != nullptr) {
        state->owner = owner->weak_from_this();
        state->hasOwner = true;
    }
    // The handle stays valid after the move below: moving a Task hands over the pointer, not the
    // frame.
    auto handle = task.handle();
    if (!handle) {
        throw EngineError("StartRoutine: an empty task");
    }
    handle.promise().routine = state;
    auto running = std::make_unique<RunningRoutine>();
    running->state = state;
    running->task = std::move(task);
    routines_.push_back(std::move(running));
    // Runs at once up to the first suspension, so a short routine may be done and gone from
    // routines_ before this returns; the state tells the caller.
    Resume(state, handle);
    return state;
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        const auto o = r->state->owner.lock();
        if (r->state->hasOwner && (!o || o.get() == &owner)) {
            r->state->cancelled = true;
        }
    }
    // A routine that stops itself is still on the stack; it is dropped once it suspends.
    std::erase_if(routines_, [this](const auto& r) {
        return r->state->cancelled && r->state.get() != resuming_;
    });
}

void World::ScheduleNextFrame(const std::shared_ptr<RoutineState>& routine,
                              std::coroutine_handle<> h) {
    resumptions_.push_back({routine, h, Resumption::Kind::NextFrame, frame_, 0});
}

void World::ScheduleAfter(const std::shared_ptr<RoutineState>& routine, std::coroutine_handle<> h,
                          double seconds) {
    resumptions_.push_back({routine, h, Resumption::Kind::Time, frame_, time_ + seconds});
}

void World::ScheduleReady(const std::shared_ptr<RoutineState>& routine, std::coroutine_handle<> h) {
    resumptions_.push_back({routine, h, Resumption::Kind::Ready, frame_, 0});
}

void World::RunResumptions() {
    std::vector<Resumption> due;
    std::vector<Resumption> later;
    for (auto& r : resumptions_) {
        bool isDue = false;
        switch (r.kind) {
            case Resumption::Kind::NextFrame:
                // A wait begun in frame 7, even during Update, fails 7 > 7 and resumes in frame 8.
                isDue = frame_ > r.frame;
                break;
            case Resumption::Kind::Time:
                // The frame test makes a wait of zero seconds take at least one frame.
                isDue = frame_ > r.frame && r.due <= time_ + kTimeSlack;
                break;
            case Resumption::Kind::Ready:
                isDue = true;
                break;
        }
        (isDue ? due : later).push_back(std::move(r));
    }
    resumptions_ = std::move(later);
    for (auto& r : due) {
        auto routine = r.routine.lock();
        // An earlier routine in this loop may have stopped this one; its frame may be freed by
        // then, so the handle must not be touched.
        if (!routine || routine->cancelled || routine->done) {
            continue;
        }
        if (routine->hasOwner) {
            auto owner = routine->owner.lock();
            if (!owner || owner->destroyed_) {
                routine->cancelled = true;
                continue;
            }
        }
        Resume(routine, r.handle);
    }
    std::erase_if(routines_, [this](const auto& r) {
        return r->state->cancelled && r->state.get() != resuming_;
    });
}

void World::Resume(const std::shared_ptr<RoutineState>& routine, std::coroutine_handle<> h) {
    // Saved and restored because routines nest: one that starts another is itself in the middle of
    // a resume.
    RoutineState* outer = std::exchange(resuming_, routine.get());
    h.resume();
    resuming_ = outer;
    // Cancelled while it was running; control has now come back from the coroutine, so its frame
    // can be freed.
    if (routine->cancelled) {
        std::erase_if(routines_, [&](const auto& r) { return r->state == routine; });
        return;
    }
    FinishRoutineIfDone(routine);
}

void World::FinishRoutineIfDone(const std::shared_ptr<RoutineState>& routine) {
    if (!routine->done) {
        return;
    }
    const auto it = std::find_if(routines_.begin(), routines_.end(),
                                 [&](const auto& r) { return r->state == routine; });
    if (it == routines_.end()) {
        return;
    }
    // The top task has no awaiter to rethrow to, so its stored error surfaces here and is logged
    // before the erase frees the promise.
    const auto& promise = (*it)->task.handle().promise();
    if (promise.error) {
        const Component* owner = routine->owner.lock().get();
        const std::string step = routine->name.empty() ? "routine" : "routine " + routine->name;
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            ReportFailure(owner, step, e.what());
        } catch (...) {
            ReportFailure(owner, step, "unknown exception");
        }
    }
    routines_.erase(it);
}

}  // namespace eng
