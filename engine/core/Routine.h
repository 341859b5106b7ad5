#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace eng {

class Component;
class World;

// The shared state of one running routine: the chain of tasks started by StartRoutine.
// Cancelling it (its owner was destroyed, or StopAllRoutines) means no awaited step resumes it.
struct RoutineState {
    World* world = nullptr;
    std::weak_ptr<Component> owner;
    bool hasOwner = false;
    bool cancelled = false;
    bool done = false;
    std::string name;
};

struct TaskPromiseBase {
    std::shared_ptr<RoutineState> routine;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool finished = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& promise = h.promise();
            promise.finished = true;
            if (promise.continuation) {
                return promise.continuation;
            }
            if (promise.routine) {
                promise.routine->done = true;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    void return_void() noexcept {}
};

// An asynchronous step that runs on the main loop: a C++20 coroutine started lazily.
//
//   Task<std::string> LoadText(...) { auto r = co_await request; co_return r.body; }
//   Task<> Routine() { co_await NextFrame{}; co_await WaitForSeconds{2}; auto t = co_await
//   LoadText(); }
//
// A task runs when it is awaited by another task or started as a routine (World::StartRoutine,
// Behaviour::StartCoroutine). Every resumption happens inside the frame loop, on the main thread.
// An exception inside a task passes to the task that awaits it; one that reaches the routine's
// top ends the routine and is logged at error level.
template <class T = void>
class [[nodiscard]] Task {
  public:
    struct promise_type : TaskPromise<T> {
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().routine = parent.promise().routine;
        handle_.promise().continuation = parent;
        return handle_;
    }
    T await_resume() {
        auto& promise = handle_.promise();
        if (promise.error) {
            std::rethrow_exception(promise.error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*promise.value);
        }
    }

    Handle handle() const { return handle_; }
    bool IsFinished() const { return handle_ && handle_.promise().finished; }

  private:
    void Release() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Resume at the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

// Resume once this many seconds of game time have passed.
struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

// A result that an engine service delivers later (a finished web request). The awaiting routine
// resumes in the frame loop's routine step after the result arrived.
template <class T>
class Pending {
  public:
    Pending() : shared_(std::make_shared<Shared>()) {}

    void Resolve(T value) {
        shared_->value.emplace(std::move(value));
        Finish();
    }
    void Fail(std::exception_ptr error) {
        shared_->error = std::move(error);
        Finish();
    }
    bool IsDone() const { return shared_->done; }

    bool await_ready() const noexcept { return shared_->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        shared_->waiter = h.promise().routine;
        shared_->handle = h;
    }
    T await_resume() {
        if (shared_->error) {
            std::rethrow_exception(shared_->error);
        }
        return std::move(*shared_->value);
    }

  private:
    struct Shared {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::weak_ptr<RoutineState> waiter;
        std::coroutine_handle<> handle;
    };
    void Finish();

    std::shared_ptr<Shared> shared_;
};

}  // namespace eng

#include "engine/core/World.h"

namespace eng {

template <class P>
void NextFrame::await_suspend(std::coroutine_handle<P> h) {
    auto& routine = h.promise().routine;
    routine->world->ScheduleNextFrame(routine, h);
}

template <class P>
void WaitForSeconds::await_suspend(std::coroutine_handle<P> h) {
    auto& routine = h.promise().routine;
    routine->world->ScheduleAfter(routine, h, seconds);
}

template <class T>
void Pending<T>::Finish() {
    shared_->done = true;
    if (auto routine = shared_->waiter.lock()) {
        routine->world->ScheduleReady(routine, std::exchange(shared_->handle, {}));
    }
}

}  // namespace eng
