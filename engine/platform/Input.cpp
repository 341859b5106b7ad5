/*
 * Builds the input state of one frame from queued events and from direct calls. Starting a frame
 * first clears what lasted one frame only, then replays the queue in order through the same
 * methods the direct calls use. Touches persist between frames until they have been seen as ended.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <utility>

namespace eng {

void Input::BeginFrame() {
    keysDown_.clear();
    typedText_.clear();
    // Touches that ended last frame go now, while held ones stay with their begin flag and
    // movement reset.
    std::erase_if(touches_, [](const Touch& t) { return t.ended; });
    for (auto& t : touches_) {
        t.began = false;
        t.deltaPosition = {};
    }
    const auto queued = std::exchange(queued_, {});
    for (const auto& q : queued) {
        switch (q.kind) {
            case Queued::Kind::Down:
                PointerDown(q.id, q.position);
                break;
            case Queued::Kind::Move:
                PointerMove(q.id, q.position);
                break;
            case Queued::Kind::Up:
                PointerUp(q.id, q.position);
                break;
            case Queued::Kind::Key:
                PressKey(q.text);
                break;
            case Queued::Kind::Text:
                AddText(q.text);
                break;
        }
    }
}

void Input::QueuePointerDown(int id, Vec2 position) {
    queued_.push_back({Queued::Kind::Down, id, position, {}});
}
void Input::QueuePointerMove(int id, Vec2 position) {
    queued_.push_back({Queued::Kind::Move, id, position, {}});
}
void Input::QueuePointerUp(int id, Vec2 position) {
    queued_.push_back({Queued::Kind::Up, id, position, {}});
}
void Input::QueueKey(const std::string& key) {
    queued_.push_back({Queued::Kind::Key, 0, {}, key});
}
void Input::QueueText(const std::string& utf8) {
    queued_.push_back({Queued::Kind::Text, 0, {}, utf8});
}

void Input::PointerDown(int id, Vec2 position) {
    // With multi-touch off, pointer 0 is still accepted, and another pointer only when the list is
    // empty. A touch that ended this frame still occupies the list.
    if (!multiTouch_ && id != 0 && !touches_.empty()) {
        return;
    }
    // A pointer already listed starts over in its entry, so ids stay unique.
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
            // Several moves in one frame add up: from x 10 to 14 and then 20 gives a movement of
            // 10.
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
            // The entry is only marked, so readers can see the end of the touch during this frame.
            t.ended = true;
        }
    }
}

}  // namespace eng
