#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class World;

// What a field reader needs while a template is being turned into objects.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // "Prefabs/UI/LevelUI: LevelUI.Temp": the place to name in an error.
    virtual std::string Where() const = 0;
    virtual World& world() = 0;
    // Runs after every object of the template exists (references are resolved then).
    virtual void Defer(std::function<void()> step) = 0;
    // An object of the template by its path relative to the template root ("" is the root).
    // Raises an EngineError naming the path when there is none.
    virtual Ref<GameObject> ResolvePath(const std::string& path) = 0;
};

}  // namespace eng
