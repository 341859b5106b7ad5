#pragma once

#include <string>
#include <type_traits>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldReader.h"

namespace eng {

// Collects a component class's fields and operations. Each class describes itself once, next
// to its declaration:
//
//   template <class B> static void Describe(TypeBuilder<B>& type) {
//       type.Field("Temp", &LevelUI::Temp);
//       type.Operation("NextGame", &MapManager::NextGame);
//   }
//
// A derived class calls its base's Describe first to inherit the base's fields and operations.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        type_.fields.push_back(
            {std::move(name), [member](Component& c, const Json& v, LoadContext& ctx) {
                 auto& self = static_cast<T&>(c);
                 FieldReader<M>::Read(v, self.*member, ctx);
             }});
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, void (C::*method)()) {
        type_.operations.push_back({std::move(name), [method](Component& c) {
                                        (static_cast<T&>(c).*method)();
                                    }});
        return *this;
    }

  private:
    ComponentType& type_;
};

}  // namespace eng
