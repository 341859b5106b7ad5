#include "game/play/TrayMoreHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Less than this beyond the edge is no more to see.
constexpr float kSlack = 2;

eng::Rect WorldRectOf(const eng::Ref<eng::GameObject>& object) {
    const auto rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
    return rect ? rect->WorldRect() : eng::Rect{};
}

}  // namespace

void TrayMoreHint::Start() {
    const auto view = gameObject().parent();
    const auto scroll = view ? view->parent() : eng::Ref<eng::GameObject>{};
    if (!scroll) {
        return;
    }
    right = eng::Instantiate(world(), kTemplate, scroll);
    right->SetName("TrayMoreRight");
    left = eng::Instantiate(world(), kTemplate, scroll);
    left->SetName("TrayMoreLeft");
    if (auto rect = left->GetComponent<eng::RectTransform>()) {
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        rect->SetPivot({0, 0.5f});
        rect->SetAnchoredPosition({-rect->anchoredPosition().x, rect->anchoredPosition().y});
    }
    if (auto icon = left->FindChild("Icon")) {
        icon->transform().SetLocalRotation(180);
    }
    Update();
}

void TrayMoreHint::Update() {
    if (!right || !left) {
        return;
    }
    const eng::Rect row = WorldRectOf(gameObjectRef());
    const eng::Rect view = WorldRectOf(gameObject().parent());
    const bool moreRight = row.x + row.width > view.x + view.width + kSlack;
    const bool moreLeft = row.x < view.x - kSlack;
    if (right->activeSelf() != moreRight) {
        right->SetActive(moreRight);
    }
    if (left->activeSelf() != moreLeft) {
        left->SetActive(moreLeft);
    }
}

}  // namespace game
