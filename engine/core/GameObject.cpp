/*
 * Keeps the scene tree consistent while objects are moved, switched on or off and given
 * components. Parents own their children through shared pointers and children point back weakly,
 * so both sides of a link have to change together. Roots have no parent and are listed by the
 * World instead, which is also told to refresh activation after a move or a change of the active
 * flag. Most entry points first refuse a destroyed object.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

GameObject::~GameObject() = default;

// The caller's operation name opens the message, as in: transform on the destroyed object "Door".
void GameObject::CheckAlive(const char* what) const {
    if (destroyed_) {
        throw EngineError(std::string(what) + " on the destroyed object \"" + name_ + "\"");
    }
}

// Built from this object upwards, putting each ancestor's name in front: "C", then "B/C", then
// "A/B/C". It has no alive check, so it also works on a destroyed object.
std::string GameObject::Path() const {
    std::string path = name_;
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
        path = p->name_ + "/" + path;
    }
    return path;
}

World& GameObject::world() const {
    if (world_ == nullptr) {
        throw EngineError("the object \"" + name_ + "\" belongs to no running world");
    }
    return *world_;
}

Transform& GameObject::transform() const {
    CheckAlive("transform");
    return *transform_;
}

Ref<GameObject> GameObject::parent() const {
    CheckAlive("parent");
    return Ref<GameObject>(parent_.lock());
}

std::size_t GameObject::childCount() const {
    CheckAlive("childCount");
    return children_.size();
}

Ref<GameObject> GameObject::child(std::size_t index) const {
    CheckAlive("child");
    if (index >= children_.size()) {
        throw EngineError("child index " + std::to_string(index) + " out of range under \"" +
                          name_ + "\" (" + std::to_string(children_.size()) + " children)");
    }
    return Ref<GameObject>(children_[index]);
}

// The result is a separate list, so a caller can reparent children while looping over it.
std::vector<Ref<GameObject>> GameObject::children() const {
    CheckAlive("children");
    std::vector<Ref<GameObject>> out;
    out.reserve(children_.size());
    for (const auto& c : children_) {
        out.emplace_back(c);
    }
    return out;
}

// Walks one name per level. The first child with a matching name is taken and the search never
// backs up: with two children "a", of which only the second holds "b", "a/b" finds nothing. An
// empty path gives an empty reference.
Ref<GameObject> GameObject::FindChild(std::string_view path) const {
    CheckAlive("Find");
    const GameObject* node = this;
    std::shared_ptr<GameObject> found;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Without this reset a miss would return the match of the level above. The tree still owns
        // that object, so node stays valid.
        found.reset();
        for (const auto& c : node->children_) {
            if (c->name_ == part) {
                found = c;
                break;
            }
        }
        if (!found) {
            return {};
        }
        node = found.get();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return Ref<GameObject>(found);
}

void GameObject::SetParent(const Ref<GameObject>& newParent, bool keepWorld) {
    CheckAlive("SetParent");
    auto* target = newParent.Raw();
    if (target != nullptr) {
        target->CheckAlive("SetParent (as the new parent)");
        // The walk starts at the new parent itself, so parenting an object to itself is refused
        // too. A cycle would make the upward loops in this class endless.
        for (const GameObject* p = target; p != nullptr; p = p->parent_.lock().get()) {
            if (p == this) {
                throw EngineError("cannot parent \"" + name_ + "\" under its own descendant \"" +
                                  target->name_ + "\"");
            }
        }
    }
    // Taken before any link changes, while the old parent still counts.
    const Affine2D worldPlacement = transform_->LocalToWorld();
    // Keeps the object alive between leaving the old owner's list and joining the new one.
    auto self = shared_from_this();
    if (auto old = parent_.lock()) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    } else {
        world().RemoveRoot(*this);
    }
    if (target != nullptr) {
        target->children_.push_back(self);
        parent_ = target->shared_from_this();
    } else {
        parent_.reset();
        world().AddRoot(self);
    }
    if (keepWorld) {
        const Affine2D parentWorld = target ? target->transform_->LocalToWorld() : Affine2D{};
        // The world placement is parent times local, so local is the parent's inverse times world.
        // Under a parent at x = 10, an object at world x = 12 gets local x = 2.
        transform_->SetFromParentSpace(parentWorld.Inverse() * worldPlacement);
    }
    // The new ancestors may be active where the old ones were not, or the reverse, so this waits
    // until the links are final.
    world().RefreshActivation(*this);
}

std::size_t GameObject::siblingIndex() const {
    CheckAlive("siblingIndex");
    const auto p = parent_.lock();
    if (!p) {
        const auto roots = world().Roots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].Raw() == this) {
                return i;
            }
        }
        return 0;
    }
    const auto& siblings = p->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

// The index counts the siblings left after this object is taken out: moving A to 2 in A B C D
// gives B C A D. Larger values are capped to the end, which SetAsLastSibling relies on. A scene
// root stays where it is.
void GameObject::SetSiblingIndex(std::size_t index) {
    CheckAlive("SetSiblingIndex");
    const auto p = parent_.lock();
    if (!p) {
        return;
    }
    auto& siblings = p->children_;
    auto self = shared_from_this();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), self);
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

// One inactive ancestor is enough to make this false. A destroyed object answers false instead of
// raising an error.
bool GameObject::activeInHierarchy() const {
    if (destroyed_) {
        return false;
    }
    for (const GameObject* node = this; node != nullptr; node = node->parent_.lock().get()) {
        if (!node->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    CheckAlive("SetActive");
    if (activeSelf_ == value) {
        return;
    }
    // Set before the refresh so that activeInHierarchy already gives the new answer during it.
    activeSelf_ = value;
    world().RefreshActivation(*this);
}

void GameObject::AttachComponent(const std::shared_ptr<Component>& component, bool wake) {
    CheckAlive("AddComponent");
    // Owner and world are filled in before the component is registered or woken, so it can reach
    // both from then on.
    component->owner_ = shared_from_this();
    component->world_ = world_;
    components_.push_back(component);
    world().Register(component);
    if (wake) {
        world().RefreshActivation(*component);
    }
}

Ref<Component> GameObject::GetComponentByTypeName(std::string_view typeName) const {
    CheckAlive("GetComponent");
    for (const auto& c : components_) {
        if (c->TypeName() == typeName && !c->IsDestroyed()) {
            return Ref<Component>(c);
        }
    }
    return {};
}

const std::vector<std::shared_ptr<Component>>& GameObject::components() const {
    CheckAlive("components");
    return components_;
}

void GameObject::ReplaceTransform(const std::shared_ptr<Transform>& transform) {
    CheckAlive("ReplaceTransform");
    transform->owner_ = shared_from_this();
    transform->world_ = world_;
    if (transform_) {
        // Rotation and scale are read from the old transform before it is marked destroyed and
        // dropped from the list.
        transform->SetLocalRotation(transform_->localRotation());
        transform->SetLocalScale(transform_->localScale());
        transform_->destroyed_ = true;
        std::erase(components_, std::static_pointer_cast<Component>(transform_));
    }
    transform_ = transform;
    // Inserted at the front to keep the transform the first component.
    components_.insert(components_.begin(), transform);
    world().Register(transform);
}

// Links both sides without touching the World's roots or refreshing activation.
void GameObject::AdoptDetached(const std::shared_ptr<GameObject>& child) {
    CheckAlive("AdoptDetached");
    if (!child->parent_.expired()) {
        throw EngineError("AdoptDetached: \"" + child->name_ + "\" already has a parent");
    }
    children_.push_back(child);
    child->parent_ = shared_from_this();
}

// Appends a parent before its children, in sibling order: A with children B (holding C) and D
// gives A, B, C, D.
void GameObject::CollectDepthFirst(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (const auto& c : children_) {
        c->CollectDepthFirst(out);
    }
}

}  // namespace eng
