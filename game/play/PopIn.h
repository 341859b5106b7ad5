#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A popup panel that grows from 0.85 to full size whenever it is shown.
class PopIn : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "PopIn"; }

    void OnEnable() override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("from", &PopIn::from).Field("seconds", &PopIn::seconds);
    }

    float from = 0.85f;
    float seconds = 0.18f;
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
