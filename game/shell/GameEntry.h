#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The start-up object: opens the start screen and tells phones from tablets.
class GameEntry : public eng::Behaviour {
  public:
    static inline eng::Ref<GameEntry> instance;

    std::string_view TypeName() const override { return "GameEntry"; }

    // True on a tablet: the device model, lower-cased and trimmed, begins with "ipa". Evaluated
    // afresh at every call.
    bool IsPad() const;
    static bool IsPadModel(std::string_view model);

    void Awake() override;
    void Start() override;
};

}  // namespace game
