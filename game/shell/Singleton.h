#pragma once

#include <memory>

namespace game {

// A plain object created on first use and kept until the process ends (or Reset, for tests).
// Main thread only: no lock is taken.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (!mInstance) {
            mInstance = std::make_unique<T>();
        }
        return *mInstance;
    }
    static bool HasInstance() { return mInstance != nullptr; }
    static void Reset() { mInstance.reset(); }

  protected:
    Singleton() = default;

  private:
    static inline std::unique_ptr<T> mInstance;
};

}  // namespace game
