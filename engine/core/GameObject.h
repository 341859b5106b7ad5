#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class Component;
class Transform;
class World;

// A node of the scene tree: a name, a parent, ordered children (later siblings draw on top), an
// active flag, a transform and components. Created through the World (CreateObject, or
// Instantiate of a template).
//
// Touching a destroyed object's tree, transform or components raises an EngineError.
class GameObject : public Object, public std::enable_shared_from_this<GameObject> {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Grandchild" from the scene root.
    std::string Path() const;

    World& world() const;
    Transform& transform() const;
    Ref<GameObject> SelfRef() { return Ref<GameObject>(shared_from_this()); }

    // Hierarchy.
    Ref<GameObject> parent() const;
    std::size_t childCount() const;
    Ref<GameObject> child(std::size_t index) const;
    std::vector<Ref<GameObject>> children() const;
    // A direct child by name, or a path of names ("a/b") below this object; inactive ones too.
    Ref<GameObject> FindChild(std::string_view path) const;
    // Parent under `parent` (empty: a scene root). With keepWorld the world position, rotation
    // and scale stay as they were; without it the local ones stay. It becomes the last child.
    void SetParent(const Ref<GameObject>& parent, bool keepWorld = true);
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Components.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args);
    // Adds an already made component; wakes it when the object is active in the hierarchy and
    // `wake` is set (Instantiate wakes the whole tree itself once every field is resolved).
    void AttachComponent(const std::shared_ptr<Component>& component, bool wake = true);
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;
    Ref<Component> GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const;

    // The transform is the first component; a user-interface rectangle replaces the plain one.
    void ReplaceTransform(const std::shared_ptr<Transform>& transform);

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // For loaders building a tree that is not in the scene yet (World::NewObject): set the active
    // flag without running any step, and add a detached object as the last child.
    void SetActiveDetached(bool value) { activeSelf_ = value; }
    void AdoptDetached(const std::shared_ptr<GameObject>& child);

    // Destroy was asked for: the object leaves the tree at the end of this frame.
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class World;
    friend class Transform;
    GameObject() = default;

    void CheckAlive(const char* what) const;
    void CollectDepthFirst(std::vector<GameObject*>& out);

    std::string name_;
    World* world_ = nullptr;
    std::weak_ptr<GameObject> parent_;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::shared_ptr<Transform> transform_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
};

}  // namespace eng

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    CheckAlive("AddComponent");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    AttachComponent(component, true);
    return Ref<T>(component);
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    CheckAlive("GetComponent");
    for (const auto& c : components_) {
        if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !typed->IsDestroyed()) {
            return Ref<T>(typed);
        }
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    CheckAlive("GetComponents");
    std::vector<Ref<T>> out;
    for (const auto& c : components_) {
        if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !typed->IsDestroyed()) {
            out.emplace_back(typed);
        }
    }
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    CheckAlive("GetComponentInChildren");
    if (!includeInactive && !activeInHierarchy()) {
        return {};
    }
    if (auto own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (auto found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return {};
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    CheckAlive("GetComponentInParent");
    for (auto node = std::const_pointer_cast<GameObject>(shared_from_this()); node;
         node = node->parent_.lock()) {
        if (auto found = node->GetComponent<T>()) {
            return found;
        }
    }
    return {};
}

}  // namespace eng
