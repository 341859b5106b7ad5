#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Input;
class KeyValueStore;
class Log;
class World;
}  // namespace eng

namespace app {

// What a scenario script drives: the running game, frame by frame.
class ScenarioHost {
  public:
    virtual ~ScenarioHost() = default;
    virtual eng::World& world() = 0;
    virtual eng::Input& input() = 0;
    virtual eng::KeyValueStore& store() = 0;
    virtual eng::Log& log() = 0;
    virtual double frameSeconds() const = 0;
    // One frame; input queued before it is what the frame sees.
    virtual void StepFrame() = 0;
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
    virtual void Dump(const std::filesystem::path& file) = 0;
    // Screen rectangle (pixels, y up) of the active object of that name, if there is one.
    virtual std::optional<eng::Rect> ScreenRectOf(const std::string& name) = 0;
    virtual std::optional<std::string> TextOf(const std::string& name) = 0;
    virtual void Quit() = 0;
};

}  // namespace app
