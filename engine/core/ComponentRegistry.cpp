/*
 * Holds one shared description per component class, reachable by registered name or by C++ type.
 * Find returns null for an unknown key, while Get throws.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/EngineError.h"

namespace eng {

// Linear search where the first match wins; the pointer goes stale if `fields` grows.
const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& operationName) const {
    for (const auto& op : operations) {
        if (op.name == operationName) {
            return &op;
        }
    }
    return nullptr;
}

// Both maps share one description. Registering a name or type again replaces that map's entry, so
// pointers from an earlier Find may then dangle.
void ComponentRegistry::Add(ComponentType type) {
    auto shared = std::make_shared<ComponentType>(std::move(type));
    byType_[shared->type] = shared;
    byName_[shared->name] = std::move(shared);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const ComponentType& ComponentRegistry::Get(const std::string& name) const {
    if (const auto* type = Find(name)) {
        return *type;
    }
    throw EngineError("unknown component type \"" + name + "\"");
}

}  // namespace eng
