/*
 * Forwards delayed calls and coroutines to the World with this component as their owner. Nothing
 * is kept here, and world() raises an EngineError while the component belongs to no world.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace eng {

void Behaviour::Invoke(const std::string& operation, double seconds) {
    world().Invoke(*this, operation, seconds);
}

void Behaviour::CancelInvoke(const std::string& operation) {
    world().CancelInvoke(*this, operation);
}

bool Behaviour::IsInvoking(const std::string& operation) const {
    return world().IsInvoking(*this, operation);
}

std::shared_ptr<RoutineState> Behaviour::StartCoroutine(Task<void> routine, std::string name) {
    return world().StartRoutine(std::move(routine), this, std::move(name));
}

void Behaviour::StopAllCoroutines() {
    world().StopRoutines(*this);
}

}  // namespace eng
