#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/HintSolver.h"

namespace game {

class LevelScreen;

// The level screen's hint button. A hint reads the board as it stands and, for a few seconds,
// makes one piece glow: a piece from the tray with the blocks it goes on lit up, or, when the
// pieces on the board leave no way to finish, a placed piece to take back. Each hint costs one
// undo item, like an undo; with none left the undo-item screen opens instead.
class LevelHint : public eng::Behaviour {
  public:
    static constexpr float kShownSeconds = 4;
    static constexpr const char* kLightTemplate = "Prefabs/UI/HintLight";

    std::string_view TypeName() const override { return "LevelHint"; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("ShowHint", &LevelHint::ShowHint).Operation("EndHint", &LevelHint::EndHint);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowHint();
    void EndHint();

    // The hint shown now, if any, and what it lit.
    const std::optional<Hint>& shown() const { return shown_; }
    eng::Ref<eng::GameObject> glowingPiece() const { return piece_; }
    const std::vector<eng::Ref<eng::GameObject>>& litBlocks() const { return blocks_; }

  private:
    eng::Ref<LevelScreen> Screen() const;
    void Glow(const eng::Ref<eng::GameObject>& piece);
    void Light(const eng::Ref<eng::GameObject>& block);
    void BringIntoTrayView(const LevelScreen& screen, const eng::Ref<eng::GameObject>& piece);
    void Pulse(const eng::Ref<eng::GameObject>& light);

    std::optional<Hint> shown_;
    eng::Ref<eng::GameObject> piece_;
    std::vector<eng::Ref<eng::GameObject>> blocks_;
    std::vector<eng::Ref<eng::GameObject>> lights_;
};

}  // namespace game
