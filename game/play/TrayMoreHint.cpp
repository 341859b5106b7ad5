/*
 * Shows arrows over a scrolling row's view and moves the row when one is tapped. Start builds both
 * arrows under the view's parent, so they stay put while the row moves, and wires their clicks to
 * ScrollBy. Update compares the world rectangles of row and view and switches the arrows to match.
 * ScrollBy measures in the same world units but converts the distance to the row's own units
 * before moving it.
 */
#include "game/play/TrayMoreHint.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/ClickSound.h"

namespace game {
namespace {

// Less than this beyond the edge is no more to see.
constexpr float kSlack = 2;
// A tap on an arrow keeps a little of what was in view.
constexpr float kStepOfView = 0.75f;

// A missing object or RectTransform gives a default rectangle, so callers can pass a parent
// without checking it.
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
        // The template is laid out for the right edge. The left copy moves anchors and pivot to
        // the left edge and mirrors the offset: an x of -12 becomes 12.
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        rect->SetPivot({0, 0.5f});
        rect->SetAnchoredPosition({-rect->anchoredPosition().x, rect->anchoredPosition().y});
    }
    if (auto icon = left->FindChild("Icon")) {
        icon->transform().SetLocalRotation(180);
    }
    auto self = SelfRef<TrayMoreHint>();
    for (const auto& [arrow, direction] : {std::pair{right, 1}, std::pair{left, -1}}) {
        if (auto button = arrow->GetComponent<eng::Button>()) {
            button->onClick.AddListener([self, direction = direction] {
                if (self) {
                    self->ScrollBy(direction);
                }
            });
        }
    }
    ClickSound::AttachTo(right);
    ClickSound::AttachTo(left);
    // Settles which arrows show now instead of at the next Update.
    Update();
}

void TrayMoreHint::ScrollBy(int direction) {
    const auto content = GetComponent<eng::RectTransform>();
    const auto view = gameObject().parent();
    if (!content || !view) {
        return;
    }
    const eng::Rect row = WorldRectOf(gameObjectRef());
    const eng::Rect shown = WorldRectOf(view);
    // World units to the row's own: the row may sit in a scaled canvas.
    const float scale = row.width > 0 ? content->rect().width / row.width : 1;
    const float step = shown.width * kStepOfView;
    // What still lies hidden on that side. With a view 800 wide the step is 600; with 250 hidden
    // the move is cut to 250, and at a scale of 2 the row shifts by 500 of its own units. The sign
    // is opposite to `direction`, as the row goes left to show what lies right.
    const float room =
        direction > 0 ? (row.x + row.width) - (shown.x + shown.width) : shown.x - row.x;
    const float move =
        std::min(step, std::max(room, 0.0f)) * scale * static_cast<float>(-direction);
    if (move == 0) {
        return;
    }
    if (auto scroll = view->parent() ? view->parent()->GetComponent<eng::ScrollRect>()
                                     : eng::Ref<eng::ScrollRect>{}) {
        // Speed left over from a drag would otherwise keep pushing the row against the tween.
        scroll->SetVelocity({0, 0});
    }
    const eng::Vec2 from = content->anchoredPosition();
    const eng::Vec2 to{from.x + move, from.y};
    if (world().TryService<eng::TweenSystem>() == nullptr) {
        content->SetAnchoredPosition(to);
        return;
    }
    // A second tap during a scroll replaces the first one and measures from where the row stands
    // at that moment.
    eng::KillTweens(eng::Ref<eng::Component>(content));
    eng::TweenVec3(
        eng::Ref<eng::Component>(content),
        [content] {
            const auto p = content->anchoredPosition();
            return eng::Vec3{p.x, p.y, 0};
        },
        [content](eng::Vec3 p) {
            content->SetAnchoredPosition({p.x, p.y});
        },
        {to.x, to.y, 0}, kScrollSeconds);
}

void TrayMoreHint::Update() {
    // Both stay empty when Start found no parent above the view.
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
