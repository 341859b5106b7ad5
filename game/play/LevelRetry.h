#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// "再试一次" on the loss panel: plays the level again, paid as its level button would be.
class LevelRetry : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "LevelRetry"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("Retry", &LevelRetry::Retry);
    }

    void Start() override;
    void Retry();
};

}  // namespace game
