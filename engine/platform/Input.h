#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// One touch (the mouse is touch 0). Positions are screen pixels, y up.
struct Touch {
    int id = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    bool began = false;  // went down this frame
    bool ended = false;  // went up this frame
};

// What the player did this frame. The back end (window or scenario runner) fills it at the start
// of every frame; everything else only reads it.
class Input {
  public:
    // Key names as the game uses them: "F10", "R", "A", "Q", "Escape", "Return", "Backspace"...
    bool GetKeyDown(const std::string& key) const { return keysDown_.contains(key); }
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    const Touch* GetTouch(std::size_t index) const {
        return index < touches_.size() ? &touches_[index] : nullptr;
    }
    // Text typed this frame (UTF-8) and the IME composition in progress, for the focused field.
    const std::string& typedText() const { return typedText_; }
    const std::string& composition() const { return composition_; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // Back end side. BeginFrame drops last frame's keys, text and ended touches, then applies
    // the queued events; events added after it (the window's) are what this frame sees too.
    void BeginFrame();
    // Events for the next frame, from a script or a test driving the game.
    void QueuePointerDown(int id, Vec2 position);
    void QueuePointerMove(int id, Vec2 position);
    void QueuePointerUp(int id, Vec2 position);
    void QueueKey(const std::string& key);
    void QueueText(const std::string& utf8);
    void PressKey(const std::string& key) { keysDown_.insert(key); }
    void AddText(const std::string& utf8) { typedText_ += utf8; }
    void SetComposition(std::string text) { composition_ = std::move(text); }
    // Pointer 0 (mouse or first finger): down, moved to, up.
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);

  private:
    std::set<std::string> keysDown_;
    std::vector<Touch> touches_;
    std::string typedText_;
    std::string composition_;
    bool multiTouch_ = true;

    struct Queued {
        enum class Kind { Down, Move, Up, Key, Text };
        Kind kind;
        int id = 0;
        Vec2 position;
        std::string text;
    };
    std::vector<Queued> queued_;
};

}  // namespace eng
