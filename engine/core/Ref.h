#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/EngineError.h"

namespace eng {

// A handle to a game object or a component.
//
// - It tests empty (`if (!ref)`) when it was never set or once its target was destroyed.
// - It keeps the target's memory alive, so a method called through a handle to a destroyed
//   component still runs; only touching the destroyed object's own tree, transform or components
//   raises an EngineError, which ends the current step. Never undefined behaviour.
// - Using an unset handle raises an EngineError.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    explicit Ref(std::shared_ptr<T> target) : target_(std::move(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.Shared()) {}  // NOLINT(google-explicit-constructor)

    explicit operator bool() const { return target_ && !target_->IsDestroyed(); }
    bool IsSet() const { return target_ != nullptr; }

    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    T& Get() const {
        if (!target_) {
            throw EngineError("use of an empty reference");
        }
        return *target_;
    }
    // The raw pointer, valid while this handle lives; null when unset.
    T* Raw() const { return target_.get(); }
    const std::shared_ptr<T>& Shared() const { return target_; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(target_));
    }
    void Reset() { target_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(target_.get()) == static_cast<const void*>(other.Raw());
    }
    bool operator==(std::nullptr_t) const { return !*this; }

  private:
    std::shared_ptr<T> target_;
};

}  // namespace eng
