#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// One on/off switch of the settings screen: "Music" or "Sound". A tap flips the stored choice,
// which takes effect at once; the switch shows it by its colour, its knob and its "开"/"关"
// (its child "MusicState" or "SoundState").
class SoundSwitch : public eng::Behaviour {
  public:
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kSound = "Sound";

    std::string_view TypeName() const override { return "SoundSwitch"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("kind", &SoundSwitch::kind).Operation("Flip", &SoundSwitch::Flip);
    }

    void Start() override;
    void Flip();
    bool IsOn() const;

    std::string kind{kMusic};

  private:
    void Show();
};

}  // namespace game
