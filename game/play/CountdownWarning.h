#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/AssetFields.h"
#include "engine/data/AudioClip.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class LevelScreen;

// The level clock's warning, on the clock's pill: in the last 30 seconds the pill turns the
// warning colour and pulses gently; in the last 10 each second ticks softly (a sound, so the
// sound switch silences it). Extra time, a win or a loss end the pulse.
class CountdownWarning : public eng::Behaviour {
  public:
    static constexpr int kWarnSeconds = 30;
    static constexpr int kTickSeconds = 10;

    std::string_view TypeName() const override { return "CountdownWarning"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("tick", &CountdownWarning::tick)
            .Field("tickVolume", &CountdownWarning::tickVolume);
    }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool warning() const { return warning_; }
    bool pulsing() const { return pulse_.IsActive(); }
    int ticks() const { return ticks_; }

    std::shared_ptr<const eng::AudioClip> tick;
    float tickVolume = 0.35f;

  private:
    // The seconds the clock's label shows: it lags the stored count by one once running.
    static int ShownSeconds(const LevelScreen& screen);
    void SetWarning(bool on);
    void StartPulse();
    void StopPulse();
    void Tick();

    eng::Ref<LevelScreen> screen_;
    eng::Color calmColour_{1, 1, 1, 1};
    eng::Color calmTextColour_{0.353f, 0.243f, 0.169f, 1};
    bool warning_ = false;
    int lastShown_ = -1;
    int ticks_ = 0;
    eng::TweenHandle pulse_;
};

}  // namespace game
