#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

// Tweens, intervals and callbacks on one timeline. Append puts an item at the current end,
// Join at the start of the item appended last (so both run together), AppendInterval moves
// the end on, AppendCallback calls at the current end. Each tween takes its start values when
// its own turn comes. A sequence is built before it plays; its ease (linear by default) warps
// the whole timeline. It ends quietly as soon as the target of any of its tweens is destroyed.
class Sequence final : public Tween {
  public:
    Sequence();

    void Append(const std::shared_ptr<Tween>& tween);
    void Join(const std::shared_ptr<Tween>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);

    double RepetitionDuration() const override { return duration_; }
    bool TargetsAlive() const override;
    bool RunsOn(const Component& target) const override;
    bool RunsOn(const GameObject& object) const override;
    std::string Description() const override;

  protected:
    void CaptureStart() override {}
    void Render(double local) override;
    void RenderEnd() override;
    void OnRepetition() override;

  private:
    struct Item {
        double position = 0;
        // A tween or a callback.
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };

    void Insert(double position, const std::shared_ptr<Tween>& tween);
    void RequireBuildable(const char* what) const;

    std::vector<Item> items_;
    double duration_ = 0;
    double lastStart_ = 0;  // where the item appended last begins: Join puts items there
};

}  // namespace eng
