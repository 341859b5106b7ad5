#pragma once

#include <map>

#include "engine/ui/PointerEventData.h"

namespace eng {

class Input;
class UiSystem;
class World;

// Routes touches to the user interface, once a frame:
// - press: the topmost hit object is told first; the press goes to its nearest ancestor (itself
//   included) with a press handler, else with a click handler;
// - once the pointer is more than `dragThreshold` pixels from where it went down, a drag begins
//   on the nearest ancestor with a drag handler (begin, then a drag event for every movement)
//   and the tap no longer counts as a click;
// - release: the pressed object hears of it; a click follows when the press was not dragged and
//   the click handler under the release point is the pressed object; a drag ends with the event
//   carrying the topmost object under the release point;
// - enter and exit follow the objects under the pointer while it is down.
class EventSystem {
  public:
    EventSystem(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

    void Process(const Input& input);
    // The state of a pointer that is down, or null.
    const PointerEventData* pointer(int id) const;
    bool IsPointerDown() const { return !pointers_.empty(); }

    float dragThreshold = 10;

  private:
    void Raycast(PointerEventData& data);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data);
    void EnterAndExit(PointerEventData& data, const Ref<GameObject>& newEnter);
    void EndEditingOutside(const Ref<GameObject>& pressed);

    World& world_;
    UiSystem& ui_;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace eng
