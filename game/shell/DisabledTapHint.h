#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// On a button that is switched off for now: a tap on it still answers, with a toast saying why
// and a short bounce of the control that unlocks it (`pointAt`).
class DisabledTapHint : public eng::Behaviour, public eng::PointerClickHandler {
  public:
    std::string_view TypeName() const override { return "DisabledTapHint"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("text", &DisabledTapHint::text).Field("pointAt", &DisabledTapHint::pointAt);
    }

    void OnPointerClick(eng::PointerEventData& eventData) override;

    std::string text;
    eng::Ref<eng::GameObject> pointAt;
};

}  // namespace game
