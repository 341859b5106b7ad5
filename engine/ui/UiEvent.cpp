/*
 * Runs an event's template calls and then its code listeners, and reads those calls from JSON.
 * Reading checks the shape, component type and operation of each entry at once, but puts off
 * finding the target object. The deferred step looks it up and ends in AddPersistentCall, so the
 * calls are not in the event until it has run.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace eng {

void UiEvent::AddPersistentCall(const std::shared_ptr<Component>& target, std::string operation,
                                std::function<void(Component&)> call) {
    // The target is stored as a weak pointer, so an event does not keep the component it calls
    // alive.
    persistent_.push_back({target, std::move(operation), std::move(call)});
}

void UiEvent::Invoke() const {
    // Loops over a copy, since a call may add to this event or clear it, which would invalidate
    // iterators into persistent_.
    const auto calls = persistent_;
    for (const auto& call : calls) {
        const auto target = call.target.lock();
        // The lock keeps the target alive during its call. A destroyed component can still be held
        // by someone, so a successful lock alone is not enough.
        if (target && !target->IsDestroyed()) {
            call.call(*target);
        }
    }
    ListenerList<>::Invoke();
}

namespace {

// A missing key and a value that is not text fail alike; an empty text is accepted, as "target"
// may be one.
std::string TextMember(const Json& entry, const char* key, const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) {
        throw EngineError(where + ": every call needs a \"" + key + "\" text");
    }
    return it->get<std::string>();
}

}  // namespace

void FieldReader<UiEvent>::Read(const Json& value, UiEvent& out, LoadContext& ctx) {
    if (!value.is_array()) {
        throw EngineError(ctx.Where() + ": expected an array of calls");
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Built now, while ctx still points at this key; the second entry's text ends in "[1]".
        const std::string where = ctx.Where() + "[" + std::to_string(i) + "]";
        const Json& entry = value[i];
        if (!entry.is_object()) {
            throw EngineError(where + ": a call is {\"target\", \"component\", \"method\"}");
        }
        const std::string target = TextMember(entry, "target", where);
        const std::string typeName = TextMember(entry, "component", where);
        const std::string method = TextMember(entry, "method", where);
        const ComponentType* type = ctx.world().registry().Find(typeName);
        if (type == nullptr) {
            throw EngineError(where + ": unknown component type \"" + typeName + "\"");
        }
        const OperationInfo* operation = type->FindOperation(method);
        if (operation == nullptr) {
            throw EngineError(where + ": " + typeName + " has no operation \"" + method + "\"");
        }
        auto call = operation->call;
        // The strings and the operation are captured by value because they are gone when the loop
        // moves on. out and ctx are captured by reference, so both must stay in place until the
        // deferred step has run.
        ctx.Defer([&out, &ctx, target, typeName, method, where, call] {
            Ref<GameObject> object;
            try {
                object = ctx.ResolvePath(target);
            } catch (const EngineError&) {
                // Named here: by now the loader has moved on to other keys.
                throw EngineError(where + ": no object at the path \"" + target + "\"");
            }
            const Ref<Component> component = object->GetComponentByTypeName(typeName);
            if (!component) {
                throw EngineError(where + ": the object at \"" + target + "\" has no " + typeName);
            }
            out.AddPersistentCall(component.Shared(), method, call);
        });
    }
}

}  // namespace eng
