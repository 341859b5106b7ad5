#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/shell/UIBase.h"

namespace game {

// The energy screen: a rewarded video adds 15 energy; an explanation panel on request. The
// close controls first hide the panel when it shows, then close the screen.
class EnergyUI : public UIBase {
  public:
    static constexpr int kVideoReward = 15;

    static inline eng::Ref<EnergyUI> Instance;  // the one that woke last

    std::string_view TypeName() const override { return "EnergyUI"; }

    void Awake() override;
    void Start() override;

    // The advert's reward; touches no state of the screen, so it pays even after a close.
    void ADbuttonOnClick();
    void EnergyOnClick();
    void EnergyOnClose();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("ADbutton", &EnergyUI::ADbutton)
            .Field("ENEnergy", &EnergyUI::ENEnergy)
            .Field("EnergyTip", &EnergyUI::EnergyTip)
            .Field("EnergyClose", &EnergyUI::EnergyClose)
            .Field("EnergyCloseTip", &EnergyUI::EnergyCloseTip)
            .Operation("ADbuttonOnClick", &EnergyUI::ADbuttonOnClick)
            .Operation("EnergyOnClick", &EnergyUI::EnergyOnClick)
            .Operation("EnergyOnClose", &EnergyUI::EnergyOnClose);
    }

    eng::Ref<eng::GameObject> ADbutton;
    eng::Ref<eng::GameObject> ENEnergy;
    eng::Ref<eng::GameObject> EnergyTip;
    eng::Ref<eng::GameObject> EnergyClose;
    eng::Ref<eng::Button> EnergyCloseTip;
};

}  // namespace game
