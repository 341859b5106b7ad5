#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ComponentType.h"
#include "engine/core/TypeBuilder.h"

namespace eng {

template <class T>
concept DescribesItself = requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};

// The component classes that templates can name. Each folder has one registration function
// that the app calls (no static-initialisation tricks).
class ComponentRegistry {
  public:
    template <class T>
    void Register(const std::string& name) {
        ComponentType type;
        type.name = name;
        type.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type.create = [] {
                return std::static_pointer_cast<Component>(std::make_shared<T>());
            };
        }
        if constexpr (DescribesItself<T>) {
            TypeBuilder<T> builder(type);
            T::Describe(builder);
        }
        Add(std::move(type));
    }

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    const ComponentType& Get(const std::string& name) const;  // raises naming the type

  private:
    void Add(ComponentType type);

    std::map<std::string, std::shared_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, std::shared_ptr<ComponentType>> byType_;
};

}  // namespace eng
