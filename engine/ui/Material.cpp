/*
 * Stores and looks up float properties by name; names that were never set give the caller's
 * fallback, and loading goes through SetFloat, so loaded values replace earlier ones of the same
 * name.
 */
#include "engine/ui/Material.h"

namespace eng {

float Material::GetFloat(const std::string& name, float fallback) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void FieldReader<Material>::Read(const Json& value, Material& out, LoadContext& ctx) {
    if (!value.is_object()) {
        throw EngineError(ctx.Where() + ": expected an object of property names and numbers");
    }
    for (const auto& [name, property] : value.items()) {
        if (!property.is_number()) {
            throw EngineError(ctx.Where() + "." + name + ": expected a number");
        }
        // Properties stored before a non-number throws stay in `out`.
        out.SetFloat(name, property.get<float>());
    }
}

}  // namespace eng
