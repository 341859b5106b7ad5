#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Stands in for a rewarded-video button while the game ships without adverts: it keeps the
// button's reward placement and, when pressed, shows its tip ("广告暂不可用") for two seconds.
class AdUnavailableButton : public eng::Behaviour {
  public:
    static constexpr const char* kTipText = "广告暂不可用";
    static constexpr float kTipSeconds = 2;

    std::string_view TypeName() const override { return "AdUnavailableButton"; }

    void Start() override;
    void OnPressed();
    void HideTip();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("placement", &AdUnavailableButton::placement)
            .Field("tip", &AdUnavailableButton::tip)
            .Operation("OnPressed", &AdUnavailableButton::OnPressed)
            .Operation("HideTip", &AdUnavailableButton::HideTip);
    }

    std::int32_t placement = 0;  // the reward placement the button will carry
    eng::Ref<eng::GameObject> tip;
};

}  // namespace game
