#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/ui/ListenerList.h"

namespace eng {

class Component;

// A parameterless event such as a button's click: persistent calls set in a template (an
// operation of a component of the same template), then listeners added in code.
class UiEvent : public ListenerList<> {
  public:
    void AddPersistentCall(const std::shared_ptr<Component>& target, std::string operation,
                           std::function<void(Component&)> call);
    std::size_t persistentCallCount() const { return persistent_.size(); }
    // Drops the listeners and the calls from the template.
    void Clear() {
        RemoveAllListeners();
        persistent_.clear();
    }
    // Calls whose target was destroyed are skipped.
    void Invoke() const;

  private:
    struct PersistentCall {
        std::weak_ptr<Component> target;
        std::string operation;
        std::function<void(Component&)> call;
    };
    std::vector<PersistentCall> persistent_;
};

// Template form: [{"target": "relative/path", "component": "TypeName", "method": "Operation"}].
// "target" may be "" for the template root; the operation must be registered for the type.
template <>
struct FieldReader<UiEvent> {
    static void Read(const Json& value, UiEvent& out, LoadContext& ctx);
};

}  // namespace eng
