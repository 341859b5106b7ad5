#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

// The win panel's star: each time the panel shows, the star fills with a springy pop and a ring
// of little stars bursts out of it and fades, while the win jingle plays.
class WinCelebration : public eng::Behaviour {
  public:
    static constexpr float kFillDelay = 0.12f;
    static constexpr float kFillSeconds = 0.45f;
    static constexpr float kBurstSeconds = 0.7f;
    static constexpr float kBurstRadius = 150;

    std::string_view TypeName() const override { return "WinCelebration"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("fill", &WinCelebration::fill).Field("sparks", &WinCelebration::sparks);
    }

    void OnEnable() override;
    void Update() override;

    eng::Ref<eng::Image> fill;
    std::vector<eng::Ref<eng::Image>> sparks;

  private:
    void Burst();

    // The sparks light up in the first frame after the panel shows: their own enable steps
    // run after ours, and a fade asked of a graphic that is not live yet jumps to its end.
    bool burstDue_ = false;
};

}  // namespace game
