#include "game/play/AnimaleSort.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/play/PlayNames.h"
#include "game/play/TrayMoreHint.h"

namespace game {
namespace {

void PlaceAt(const eng::Ref<eng::GameObject>& piece, float x, float y = 0) {
    if (auto rect = piece->GetComponent<eng::RectTransform>()) {
        rect->SetAnchoredPosition({x, y});
    }
}

float AnchoredX(const eng::Ref<eng::GameObject>& piece) {
    const auto rect = piece->GetComponent<eng::RectTransform>();
    return rect ? rect->anchoredPosition().x : 0;
}

// Where a piece at this x and y may rest so that its drawing stays inside the row's height.
float FitHeight(const AnimaleSort::Extent& e, float halfHeight) {
    const float room = halfHeight;
    if (e.top - e.bottom > 2 * room) {
        return -(e.top + e.bottom) / 2;
    }
    if (e.top > room) {
        return room - e.top;
    }
    if (e.bottom < -room) {
        return -room - e.bottom;
    }
    return 0;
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

AnimaleSort::Extent AnimaleSort::DrawnExtent(const eng::GameObject& piece) {
    const eng::Transform& t = piece.transform();
    const eng::Affine2D toContainer =
        eng::Affine2D::Compose({0, 0, 0}, t.localRotation(), t.localScale());
    Extent e;
    bool any = false;
    for (const auto& child : piece.children()) {
        const auto rect = child->GetComponent<eng::RectTransform>();
        if (!rect || !child->activeSelf()) {
            continue;
        }
        const eng::Rect r = rect->rect();
        const eng::Affine2D toPiece = eng::Affine2D::Compose(
            rect->localPosition(), rect->localRotation(), rect->localScale());
        for (const eng::Vec2 corner :
             {eng::Vec2{r.x, r.y}, eng::Vec2{r.x + r.width, r.y}, eng::Vec2{r.x, r.y + r.height},
              eng::Vec2{r.x + r.width, r.y + r.height}}) {
            const eng::Vec3 p = (toContainer * toPiece).Apply({corner.x, corner.y, 0});
            e.left = any ? std::min(e.left, p.x) : p.x;
            e.right = any ? std::max(e.right, p.x) : p.x;
            e.bottom = any ? std::min(e.bottom, p.y) : p.y;
            e.top = any ? std::max(e.top, p.y) : p.y;
            any = true;
        }
    }
    return e;
}

void AnimaleSort::ByExtent() {
    const auto rect = GetComponent<eng::RectTransform>();
    if (!rect || Animal.empty()) {
        return;
    }
    // Measured from the container's left end; its width without the widening is the view's.
    const float widened = rect->offsetMax().x;
    const eng::Rect area = rect->rect();
    const float base = area.width - widened;
    std::vector<Extent> extents;
    for (const auto& piece : Animal) {
        extents.push_back(DrawnExtent(*piece));
    }
    std::vector<float> u;
    float lastRight = 0;
    for (std::size_t i = 0; i < Animal.size(); ++i) {
        const Extent& e = extents[i];
        const float slot = AnchoredX(Animal[i]) + (base + widened) / 2;
        const float earliest = i == 0 ? -e.left : lastRight + kClearance - e.left;
        u.push_back(std::max(slot, earliest));
        lastRight = u.back() + e.right;
    }
    if (lastRight > base) {
        Peek(extents, base, u);
        lastRight = u.back() + extents.back().right;
    }
    const float needed = lastRight - base;
    const float width = std::max(widened, needed);
    if (width != widened) {
        rect->SetOffsetMax({width, 0});
    }
    const float halfHeight = area.height / 2;
    for (std::size_t i = 0; i < Animal.size(); ++i) {
        PlaceAt(Animal[i], u[i] - (base + width) / 2, FitHeight(extents[i], halfHeight));
    }
    if (lastRight > base && !GetComponent<TrayMoreHint>()) {
        gameObject().AddComponent<TrayMoreHint>();
    }
}

// A row longer than the view: the view's right edge must cut through a drawing, so the player
// sees that there is more. Where it falls in a gap, the drawings from there on move in (or, when
// that would bring them too close, move out) by just that much; the steps between them stay.
void AnimaleSort::Peek(const std::vector<Extent>& extents, float view, std::vector<float>& u) {
    const std::size_t n = extents.size();
    std::size_t cut = 0;
    const float slack = kPeekAtLeast / 2;
    while (cut < n && u[cut] + extents[cut].right <= view + slack) {
        ++cut;
    }
    if (cut == n) {
        // The row ends just past the edge, too little to see: the last drawing moves out until
        // it is plainly cut off.
        const float over = u[n - 1] + extents[n - 1].right - view;
        if (over > 0) {
            u[n - 1] += kPeekAtLeast - over;
        }
        return;
    }
    if (cut == 0 || u[cut] + extents[cut].left < view - slack) {
        return;  // nothing to show, or a part of it shows already
    }
    auto shown = [&](std::size_t i) {
        return std::min(kPeek, (extents[i].right - extents[i].left) * 0.4f);
    };
    const float inwards = u[cut] + extents[cut].left - (view - shown(cut));
    const float free =
        u[cut] + extents[cut].left - (u[cut - 1] + extents[cut - 1].right) - kClearance;
    float shift = -inwards;
    std::size_t from = cut;
    if (inwards > free) {
        shift = view + shown(cut - 1) - (u[cut - 1] + extents[cut - 1].right);
        from = cut - 1;
    }
    for (std::size_t i = from; i < n; ++i) {
        u[i] += shift;
    }
}

void AnimaleSort::AnimalSort() {
    Animal = gameObject().children();
    float total = kGap;
    for (const auto& piece : Animal) {
        total += AnimalWidth(*piece) + kGap;
    }
    if (Animal.size() < kScrollingFrom) {
        SortAnimale();
        ByExtent();
        return;
    }
    // The row is as long as its steps, whatever the view's width: the first piece starts one
    // gap from the left end on every layout.
    if (auto rect = GetComponent<eng::RectTransform>()) {
        rect->SetOffsetMax({total + kGap - ViewWidth(), 0});
    }
    SortAnimales();
    ByExtent();
}

float AnimaleSort::ViewWidth() const {
    const auto rect = GetComponent<eng::RectTransform>();
    return rect ? rect->rect().width - rect->offsetMax().x : kRowWidth;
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
        x = i == 0 ? (widened + ViewWidth()) * -0.5f + kGap : x + kGap + AnimalWidth(*Animal[i]);
        PlaceAt(Animal[i], x);
    }
}

}  // namespace game
