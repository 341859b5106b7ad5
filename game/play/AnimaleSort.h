#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// Lays the tray's pieces out in one row, once, before its first frame: up to three pieces on
// fixed slots, four or more in a row widened so that it can scroll. Slots and row steps are
// where pieces go unless their drawings would touch or reach past the row's ends: then a piece
// moves along by its drawn extent, and the row widens as far as it must (`ByExtent`).
class AnimaleSort : public eng::Behaviour {
  public:
    static inline eng::Ref<AnimaleSort> instance;  // the last one created
    static constexpr float kGap = 200;
    static constexpr float kRowWidth = 1080;
    static constexpr float kSlot = 360;
    static constexpr std::size_t kScrollingFrom = 4;
    // Room kept between two drawings, and how much of a drawing shows at the view's edge when
    // the row goes on beyond it.
    static constexpr float kClearance = 48;
    static constexpr float kPeek = 160;
    static constexpr float kPeekAtLeast = 48;

    // A piece's drawing (cells and animal, as it lies now) in the container's units, from the
    // piece's own origin.
    struct Extent {
        float left = 0;
        float right = 0;
        float bottom = 0;
        float top = 0;
    };
    static Extent DrawnExtent(const eng::GameObject& piece);

    std::string_view TypeName() const override { return "AnimaleSort"; }

    void Awake() override;
    void Start() override;

    void AnimalSort();
    void SortAnimale();
    void SortAnimales();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("AnimalSort", &AnimaleSort::AnimalSort)
            .Operation("SortAnimale", &AnimaleSort::SortAnimale)
            .Operation("SortAnimales", &AnimaleSort::SortAnimales);
    }

    std::vector<eng::Ref<eng::GameObject>> Animal;

  private:
    static float AnimalWidth(const eng::GameObject& piece);
    // The view's width: the container's own, without the widening.
    float ViewWidth() const;
    // Moves pieces along where the slots or steps just set would let drawings touch or be cut
    // off, widening the container when the row needs more room than it has.
    void ByExtent();
    static void Peek(const std::vector<Extent>& extents, float view, std::vector<float>& u);
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
