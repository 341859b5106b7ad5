#include "game/play/AnimaleSort.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/play/PlayNames.h"

namespace game {
namespace {

void PlaceAt(const eng::Ref<eng::GameObject>& piece, float x) {
    if (auto rect = piece->GetComponent<eng::RectTransform>()) {
        rect->SetAnchoredPosition({x, 0});
    }
}

}  // namespace

void AnimaleSort::Awake() {
    instance = SelfRef<AnimaleSort>();
}

void AnimaleSort::Start() {
    AnimalSort();
}

float AnimaleSort::AnimalWidth(const eng::GameObject& piece) {
    const auto animal = piece.FindChild(PlayNames::kAnimal);
    if (!animal) {
        return 0;
    }
    const auto rect = animal->GetComponent<eng::RectTransform>();
    return rect ? rect->rect().width : 0;
}

void AnimaleSort::AnimalSort() {
    Animal = gameObject().children();
    float total = kGap;
    for (const auto& piece : Animal) {
        total += AnimalWidth(*piece) + kGap;
    }
    if (Animal.size() < kScrollingFrom) {
        SortAnimale();
        return;
    }
    if (auto rect = GetComponent<eng::RectTransform>()) {
        rect->SetOffsetMax({total + kGap - kRowWidth, 0});
    }
    SortAnimales();
}

void AnimaleSort::SortAnimale() {
    if (Animal.size() == 1) {
        PlaceAt(Animal[0], 0);
        return;
    }
    for (std::size_t i = 0; i < Animal.size(); ++i) {
        PlaceAt(Animal[i], -kSlot + kSlot * static_cast<float>(i));
    }
}

void AnimaleSort::SortAnimales() {
    const auto rect = GetComponent<eng::RectTransform>();
    const float widened = rect ? rect->offsetMax().x : 0;
    float x = 0;
    for (std::size_t i = 0; i < Animal.size(); ++i) {
        x = i == 0 ? (widened + kRowWidth) * -0.5f + kGap : x + kGap + AnimalWidth(*Animal[i]);
        PlaceAt(Animal[i], x);
    }
}

}  // namespace game
