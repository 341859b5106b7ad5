/*
 * Decides at the start of a drag whether the gesture moves this item or scrolls the list, and
 * keeps to that choice until the drag ends. Awake looks up the scroll view by climbing a fixed
 * number of parents, so the item must sit at that depth for scrolling to be passed on. Begin, move
 * and end events are then either handled here or forwarded to the scroll view.
 */
#include "game/play/ImageDrag.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

namespace game {
namespace {

// item -> content -> viewport -> scroll view
constexpr int kScrollViewAncestor = 3;

}  // namespace

void ImageDrag::Awake() {
    if (auto* input = world().TryService<eng::Input>()) {
        // This changes the world's shared input service, not just this item.
        input->SetMultiTouchEnabled(false);
    }
    eng::Ref<eng::GameObject> ancestor = gameObjectRef();
    for (int i = 0; i < kScrollViewAncestor && ancestor; ++i) {
        ancestor = ancestor->parent();
    }
    if (ancestor) {
        _scrollRect = ancestor->GetComponent<eng::ScrollRect>();
    }
    _isDragItem = false;
}

void ImageDrag::OnBeginDrag(eng::PointerEventData& eventData) {
    eng::Vec2 move = eventData.delta;
    if (const auto* input = world().TryService<eng::Input>()) {
        if (const auto* touch = input->GetTouch(0)) {
            move = touch->deltaPosition;
        }
    }
    // Compares magnitudes only: a move of (3, -8) carries the item, while a tie such as (5, 5)
    // scrolls.
    if (std::fabs(move.x) < std::fabs(move.y)) {
        _isDragItem = true;
        if (_panel && _panel->parent()) {
            gameObject().SetParent(_panel->parent(), true);
        }
        const auto p = transform().position();
        // Keeps the grabbed point under the pointer. An item at (100, 200) grabbed at (90, 210)
        // gets the offset (10, -10), so a pointer at (120, 300) puts it at (130, 290).
        _touchOffset = {p.x - eventData.position.x, p.y - eventData.position.y, 0};
        return;
    }
    _isDragItem = false;
    if (_scrollRect) {
        _scrollRect->OnBeginDrag(eventData);
    }
}

void ImageDrag::OnDrag(eng::PointerEventData& eventData) {
    if (_isDragItem) {
        transform().SetPosition(
            {eventData.position.x + _touchOffset.x, eventData.position.y + _touchOffset.y, 0});
    } else if (_scrollRect) {
        _scrollRect->OnDrag(eventData);
    }
}

void ImageDrag::OnEndDrag(eng::PointerEventData& eventData) {
    if (_isDragItem) {
        world().log().Info("--------拖拽子物体结束-----------");
    } else if (_scrollRect) {
        _scrollRect->OnEndDrag(eventData);
    }
}

}  // namespace game
