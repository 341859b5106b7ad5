#include "engine/platform/Input.h"

#include <algorithm>

namespace eng {

void Input::BeginFrame() {
    keysDown_.clear();
    typedText_.clear();
    std::erase_if(touches_, [](const Touch& t) { return t.ended; });
    for (auto& t : touches_) {
        t.began = false;
        t.deltaPosition = {};
    }
}

void Input::PointerDown(int id, Vec2 position) {
    if (!multiTouch_ && id != 0 && !touches_.empty()) {
        return;
    }
    for (auto& t : touches_) {
        if (t.id == id) {
            t = {id, position, {}, true, false};
            return;
        }
    }
    touches_.push_back({id, position, {}, true, false});
}

void Input::PointerMove(int id, Vec2 position) {
    for (auto& t : touches_) {
        if (t.id == id && !t.ended) {
            t.deltaPosition = t.deltaPosition + (position - t.position);
            t.position = position;
        }
    }
}

void Input::PointerUp(int id, Vec2 position) {
    for (auto& t : touches_) {
        if (t.id == id) {
            t.deltaPosition = t.deltaPosition + (position - t.position);
            t.position = position;
            t.ended = true;
        }
    }
}

}  // namespace eng
