#pragma once

namespace eng {

class World;

// The common base of game objects and components: what a handle needs to know.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once the end of the frame in which it was destroyed has passed.
    bool IsDestroyed() const { return destroyed_; }

  protected:
    friend class World;
    bool destroyed_ = false;
};

}  // namespace eng
