#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// An error raised by the engine for a misuse that ends the current step: a destroyed or empty
// handle used, a template that does not load, an unknown operation name. The frame loop catches
// it like any other exception, logs it and goes on with the next step.
class EngineError : public std::runtime_error {
  public:
    explicit EngineError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
