#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A list of handlers, each one operation of one object, called in the order they were
// registered. Registering appends, also a handler that is already there (it then runs twice).
// Two handlers are equal when they name the same operation of the same object; unregistering
// removes the last equal one. A raise calls the handlers registered when it began, all of them,
// whatever they register or unregister meanwhile. Every change swaps in a whole new list, so no
// raise ever sees a half-changed one.
template <class... Args>
class HandlerList {
  public:
    struct Handler {
        const void* object = nullptr;
        std::string operation;
        std::function<void(Args...)> call;

        bool SameAs(const Handler& other) const {
            return object == other.object && operation == other.operation;
        }
    };

    void Register(Handler handler) {
        auto next = std::make_shared<std::vector<Handler>>(*handlers_);
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }

    void Unregister(const Handler& handler) {
        const auto& current = *handlers_;
        const auto last = std::find_if(current.rbegin(), current.rend(),
                                       [&](const Handler& h) { return h.SameAs(handler); });
        if (last == current.rend()) {
            return;
        }
        auto next = std::make_shared<std::vector<Handler>>(current);
        next->erase(next->begin() + (std::distance(last, current.rend()) - 1));
        handlers_ = std::move(next);
    }

    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& handler : *snapshot) {
            handler.call(args...);
        }
    }

    std::size_t Count() const { return handlers_->size(); }
    std::size_t CountOf(const Handler& handler) const {
        return static_cast<std::size_t>(
            std::count_if(handlers_->begin(), handlers_->end(),
                          [&](const Handler& h) { return h.SameAs(handler); }));
    }

  private:
    std::shared_ptr<const std::vector<Handler>> handlers_ =
        std::make_shared<const std::vector<Handler>>();
};

}  // namespace game
