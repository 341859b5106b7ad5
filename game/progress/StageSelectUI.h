#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/progress/StageSelectScreen.h"

namespace game {

// The phone stage selection: paging shows and hides the arrows at the ends.
class StageSelectUI : public StageSelectScreen {
  public:
    // The first one that woke among those still alive.
    static inline eng::Ref<StageSelectUI> instance;

    std::string_view TypeName() const override { return "StageSelectUI"; }

    void Awake() override;

  protected:
    std::string ScreenName() const override;
    bool PagingMovesArrows() const override { return true; }
};

}  // namespace game
