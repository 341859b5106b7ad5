/*
 * Declares the phone variant of the level screen, which adds only names and an instance to the
 * shared behaviour.
 */
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/play/LevelScreen.h"

namespace game {

// The phone level screen, "LevelUI".
class LevelUI : public LevelScreen {
  public:
    // LevelScreen::Current returns this when the device is not a pad.
    static inline eng::Ref<LevelUI> instance;

    std::string_view TypeName() const override { return "LevelUI"; }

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
