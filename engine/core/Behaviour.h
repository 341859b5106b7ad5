#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

// A component with delayed calls and routines. Both belong to the component and are cancelled
// when it (or its object) is destroyed.
class Behaviour : public Component {
  public:
    // Calls the operation registered under `operation` for this component's type once, after
    // `seconds` of game time. An unknown name raises an EngineError at once.
    void Invoke(const std::string& operation, double seconds);
    void CancelInvoke(const std::string& operation = {});
    bool IsInvoking(const std::string& operation) const;

    // Starts a routine owned by this component; it runs at once up to its first suspension.
    std::shared_ptr<RoutineState> StartCoroutine(Task<void> routine, std::string name = {});
    void StopAllCoroutines();
};

}  // namespace eng
