#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// A component that publishes itself as the single instance of its type when it is created; a
// later component of the same type replaces the earlier one.
template <class T>
class YaSingleMono : public eng::Behaviour {
  public:
    static inline eng::Ref<T> Instance;

  protected:
    void Awake() override { Instance = SelfRef<T>(); }
};

}  // namespace game
