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
// fixed slots, four or more in a row widened so that it can scroll.
class AnimaleSort : public eng::Behaviour {
  public:
    static inline eng::Ref<AnimaleSort> instance;  // the last one created
    static constexpr float kGap = 200;
    static constexpr float kRowWidth = 1080;
    static constexpr float kSlot = 360;
    static constexpr std::size_t kScrollingFrom = 4;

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
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
