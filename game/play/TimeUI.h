#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/shell/UIBase.h"

namespace eng {
class Button;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// Shown when the level's countdown runs out: a completed video gives three more minutes,
// closing loses the level.
class TimeUI : public UIBase {
  public:
    static constexpr float kExtraSeconds = 180;
    static inline eng::Ref<TimeUI> instance;  // the screen created last

    std::string_view TypeName() const override { return "TimeUI"; }

    void Awake() override;
    void Start() override;

    void MoreTime();
    void CloseTimeUI();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("ADtimeButton", &TimeUI::ADtimeButton)
            .Field("Close", &TimeUI::Close)
            .Operation("MoreTime", &TimeUI::MoreTime)
            .Operation("CloseTimeUI", &TimeUI::CloseTimeUI);
    }

    eng::Ref<eng::Button> ADtimeButton;
    eng::Ref<eng::Button> Close;
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
