/*
 * Guards a component's way to its object and world: gameObject() and world() throw instead of
 * returning something unusable, and transform() and gameObjectRef() inherit the check by going
 * through gameObject().
 */
#include "engine/core/Component.h"

#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

GameObject& Component::gameObject() const {
    auto owner = owner_.lock();
    if (!owner || destroyed_ || owner->IsDestroyed()) {
        throw EngineError("the " + std::string(TypeName()) +
                          " component was destroyed but is still being used");
    }
    // The reference does not keep the object alive; the lock ends with this call.
    return *owner;
}

Ref<GameObject> Component::gameObjectRef() const {
    return gameObject().SelfRef();
}

Transform& Component::transform() const {
    return gameObject().transform();
}

World& Component::world() const {
    if (world_ == nullptr) {
        throw EngineError("the " + std::string(TypeName()) +
                          " component belongs to no running world");
    }
    return *world_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // Without a world, or once destroyed, only the flag changes.
    if (world_ != nullptr && !destroyed_) {
        world_->RefreshActivation(*this);
    }
}

}  // namespace eng
