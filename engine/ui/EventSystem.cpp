/*
 * Keeps one record per finger that is down and turns each frame's touches into handler calls. For
 * each touch, Process refreshes the position and raycasts, runs Press if the finger is new, then
 * either Move or Release. Press picks the objects that own the press and the drag; the later steps
 * use those stored choices, and only the click target is looked up again. The hovered list in a
 * record runs from the lowest object up to the root.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

template <class H>
bool HasLiveHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsLive() && dynamic_cast<H*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// The nearest object from `start` upwards with a live handler of that kind.
template <class H>
Ref<GameObject> FindHandler(const Ref<GameObject>& start) {
    for (Ref<GameObject> node = start; node; node = node->parent()) {
        if (HasLiveHandler<H>(*node)) {
            return node;
        }
    }
    return {};
}

// Calls every live handler of that kind on the object; an exception ends that handler only.
template <class H, class Call>
void Execute(World& world, const Ref<GameObject>& target, std::string_view step, Call call) {
    if (!target) {
        return;
    }
    const auto components = target->components();
    for (const auto& c : components) {
        // Checked just before each call, because an earlier handler on the same object may have
        // destroyed or disabled this component.
        if (c->IsDestroyed() || !c->IsLive()) {
            continue;
        }
        if (auto* handler = dynamic_cast<H*>(c.get())) {
            world.Guard(c.get(), step, [&] { call(*handler); });
        }
    }
}

bool IsAtOrBelow(Ref<GameObject> node, const GameObject& ancestor) {
    for (; node; node = node->parent()) {
        if (node.Raw() == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

const PointerEventData* EventSystem::pointer(int id) const {
    const auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process(const Input& input) {
    std::vector<int> present;
    for (const Touch& touch : input.touches()) {
        present.push_back(touch.id);
        auto it = pointers_.find(touch.id);
        if (it != pointers_.end() && touch.began) {
            // The same finger went down again without us seeing it go up.
            Release(it->second);
            pointers_.erase(it);
            it = pointers_.end();
        }
        const bool pressed = it == pointers_.end();
        if (pressed) {
            PointerEventData data;
            data.pointerId = touch.id;
            data.position = touch.position;
            it = pointers_.emplace(touch.id, std::move(data)).first;
        }
        PointerEventData& data = it->second;
        // Taken before position is overwritten. A finger going from (100, 50) to (103, 50) gives
        // (3, 0); a new press gives zero, as it has no earlier position.
        data.delta = pressed ? Vec2{} : touch.position - data.position;
        data.position = touch.position;
        Raycast(data);
        if (pressed) {
            Press(data);
        }
        // A touch that begins and ends in the same frame goes through Press and then Release, so a
        // quick tap can still click.
        if (touch.ended) {
            Release(data);
            pointers_.erase(touch.id);
        } else {
            Move(data);
        }
    }
    // A finger that vanished without an ended touch is released at its last known position, with a
    // new raycast because the objects there may have changed. Erase hands back the next iterator,
    // which keeps the loop valid.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(present.begin(), present.end(), it->first) == present.end()) {
            Raycast(it->second);
            Release(it->second);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::Raycast(PointerEventData& data) {
    const auto hits = ui_.RaycastAll(data.position, false);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Press(PointerEventData& data) {
    const Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    EndEditingOutside(over);
    EnterAndExit(data, over);

    Ref<GameObject> pressed = FindHandler<PointerDownHandler>(over);
    Execute<PointerDownHandler>(world_, pressed, "OnPointerDown",
                                [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) {
        pressed = FindHandler<PointerClickHandler>(over);
    }
    data.clickCount = pressed && pressed == data.pointerPress ? data.clickCount + 1 : 1;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // Chosen by DragHandler alone: an object that answers only begin or end drag is not picked.
    data.pointerDrag = FindHandler<DragHandler>(over);
    Execute<InitializePotentialDragHandler>(
        world_, data.pointerDrag, "OnInitializePotentialDrag",
        [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data) {
    // Runs even when the finger is still, because objects can appear or move beneath it.
    EnterAndExit(data, data.pointerCurrentRaycast.gameObject);
    const bool moving = data.delta.x != 0 || data.delta.y != 0;
    if (!moving || !data.pointerDrag) {
        return;
    }
    // Measured from the press point, so slow movement adds up. With a threshold of 10, an offset
    // of (6, 8) is exactly 10 and starts nothing; (6, 9) starts the drag, and OnDrag follows in
    // the same call.
    if (!data.dragging && (data.position - data.pressPosition).Length() > dragThreshold) {
        data.dragging = true;
        data.eligibleForClick = false;
        Execute<BeginDragHandler>(world_, data.pointerDrag, "OnBeginDrag",
                                  [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (!data.dragging) {
        return;
    }
    // A drag owned by another object, such as a list around a button, ends the press early. The
    // reset keeps Release from sending a second OnPointerUp.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        Execute<PointerUpHandler>(world_, data.pointerPress, "OnPointerUp",
                                  [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    Execute<DragHandler>(world_, data.pointerDrag, "OnDrag",
                         [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data) {
    const Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
    Execute<PointerUpHandler>(world_, data.pointerPress, "OnPointerUp",
                              [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // If the press went to a child that handles only OnPointerDown, the click handler found here
    // is further up; the two differ and no click is sent.
    const Ref<GameObject> clickHandler = FindHandler<PointerClickHandler>(over);
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        Execute<PointerClickHandler>(world_, data.pointerPress, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.pointerDrag && data.dragging) {
        Execute<EndDragHandler>(world_, data.pointerDrag, "OnEndDrag",
                                [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Cleared only after the calls above, which still depend on these fields. The exit handlers
    // called below see the press and drag already gone.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    EnterAndExit(data, {});
}

void EventSystem::EnterAndExit(PointerEventData& data, const Ref<GameObject>& newEnter) {
    if (!newEnter) {
        const auto hovered = std::exchange(data.hovered, {});
        for (const auto& object : hovered) {
            Execute<PointerExitHandler>(world_, object, "OnPointerExit",
                                        [&](PointerExitHandler& h) { h.OnPointerExit(data); });
        }
        data.pointerEnter.Reset();
        return;
    }
    if (data.pointerEnter == newEnter) {
        return;
    }
    // The lowest object both the old and the new chain share keeps the pointer.
    Ref<GameObject> common;
    // With hovered [A1, A, Root] and a new object B1 under B under Root, the search stops at Root.
    // A1 and A are exited, B1 and B are entered, and hovered becomes [B1, B, Root]; Root gets
    // neither event.
    for (Ref<GameObject> node = newEnter; node && !common; node = node->parent()) {
        if (std::find(data.hovered.begin(), data.hovered.end(), node) != data.hovered.end()) {
            common = node;
        }
    }
    std::vector<Ref<GameObject>> kept;
    std::vector<Ref<GameObject>> left;
    // Objects listed before the common one are left and the rest are kept; with nothing in common
    // the whole list is left.
    bool reachedCommon = !common;
    for (const auto& object : data.hovered) {
        reachedCommon = reachedCommon || object == common;
        (reachedCommon && common ? kept : left).push_back(object);
    }
    for (const auto& object : left) {
        Execute<PointerExitHandler>(world_, object, "OnPointerExit",
                                    [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    }
    std::vector<Ref<GameObject>> entered;
    for (Ref<GameObject> node = newEnter; node && node != common; node = node->parent()) {
        entered.push_back(node);
    }
    // Exit handlers have run with the old state; enter handlers see the new one.
    data.pointerEnter = newEnter;
    data.hovered = entered;
    data.hovered.insert(data.hovered.end(), kept.begin(), kept.end());
    for (const auto& object : entered) {
        Execute<PointerEnterHandler>(world_, object, "OnPointerEnter",
                                     [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::EndEditingOutside(const Ref<GameObject>& pressed) {
    const Ref<InputField> focused = ui_.focusedField();
    if (!focused) {
        return;
    }
    // Pressing the field or something inside it keeps the focus; pressing empty space ends the
    // editing.
    if (pressed && IsAtOrBelow(pressed, focused->gameObject())) {
        return;
    }
    world_.Guard(focused.Raw(), "DeactivateInputField", [&] { focused->DeactivateInputField(); });
}

}  // namespace eng
