/*
 * Declares the tablet variant of the level screen, which adds only names and an instance to the
 * shared behaviour.
 */
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/play/LevelScreen.h"

namespace game {

// The tablet level screen, "LevelUIIPAD".
class LevelUIIPAD : public LevelScreen {
  public:
    // LevelScreen::Current returns this when GameEntry reports a pad.
    static inline eng::Ref<LevelUIIPAD> instance;

    std::string_view TypeName() const override { return "LevelUIIPAD"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        LevelScreen::Describe(type);
    }

  protected:
    std::string_view ScreenName() const override;
    std::string_view StageSelectName() const override;
    void ClaimInstance() override;
};

}  // namespace game
