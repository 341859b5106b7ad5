#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/progress/StageSelectScreen.h"

namespace game {

// The tablet stage selection: both arrows stay as the template has them; the stored page is
// logged when the screen reads it.
class StageSelectUIIPAD : public StageSelectScreen {
  public:
    // The first one that woke among those still alive.
    static inline eng::Ref<StageSelectUIIPAD> instance;

    std::string_view TypeName() const override { return "StageSelectUIIPAD"; }

    void Awake() override;

  protected:
    std::string ScreenName() const override;
    bool PagingMovesArrows() const override { return false; }
    void OnPageRead(int page) override;
};

}  // namespace game
