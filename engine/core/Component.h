#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Transform;
class World;

// A piece of behaviour or data attached to a game object.
//
// Lifecycle, all run by the World on the main thread:
// - Awake: once, when the component is created on an object that is active in the hierarchy
//   (during Instantiate or AddComponent), else when its object is first activated.
// - OnEnable / OnDisable: when the component becomes live (enabled and its object active in the
//   hierarchy) or stops being live. OnEnable follows Awake.
// - Start: once, before the first Update, at the start step of the first frame in which the
//   component is live.
// - Update: every frame while live.
// - OnDestroy: at the end of the frame in which the component or its object was destroyed.
// - OnApplicationQuit: at an orderly quit, for every live component.
// An exception thrown by any of these ends that step only; the World logs it and goes on.
class Component : public Object, public std::enable_shared_from_this<Component> {
  public:
    ~Component() override = default;

    // The registered type name ("Image", "LevelUI"): templates, dumps and error lines use it.
    virtual std::string_view TypeName() const = 0;

    // The owning object. Raises an EngineError when this component or its object was destroyed.
    GameObject& gameObject() const;
    Ref<GameObject> gameObjectRef() const;
    Transform& transform() const;
    // The World this component lives in; still reachable after the component was destroyed, so a
    // method that only touches other objects keeps working.
    World& world() const;

    template <class T>
    Ref<T> GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // For loaders, before the component's object is in the scene: no step runs.
    void SetEnabledDetached(bool value) { enabled_ = value; }
    // Enabled and on an object that is active in the hierarchy.
    bool IsLive() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Once, right after the component was destroyed (OnDestroy included): drop the callbacks it
    // holds, which may hold handles back to it. Nothing can call them any more, and dropping them
    // lets a destroyed screen's objects go even when they point at each other.
    virtual void ReleaseCallbacks() {}

    template <class T = Component>
    Ref<T> SelfRef() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

  protected:
    Component() = default;

  private:
    friend class World;
    friend class GameObject;

    std::weak_ptr<GameObject> owner_;
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    std::uint64_t creationIndex_ = 0;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {

template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

}  // namespace eng
