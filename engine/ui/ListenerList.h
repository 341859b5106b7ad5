#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// Callbacks added in code, called in the order they were added.
template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for RemoveListener.
    std::uint64_t AddListener(Listener listener) {
        listeners_.push_back({nextToken_, std::move(listener)});
        return nextToken_++;
    }
    void RemoveListener(std::uint64_t token) {
        std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // A listener may add or remove listeners; this call runs the ones present when it began.
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            entry.listener(args...);
        }
    }

  private:
    struct Entry {
        std::uint64_t token;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::uint64_t nextToken_ = 1;
};

}  // namespace eng
