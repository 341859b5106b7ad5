#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

class Component;
class LoadContext;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

// What the engine knows of one component class: how to make it, its template fields and its
// operations that can be called by name (delayed calls, button bindings in templates).
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const OperationInfo* FindOperation(const std::string& operationName) const;
};

}  // namespace eng
