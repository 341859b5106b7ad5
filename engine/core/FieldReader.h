/*
 * Turns JSON template values into typed C++ members, with the reader picked at compile time from
 * the member's type. Readers test the JSON kind before converting, and a mismatch raises an
 * EngineError that starts with the place given by the LoadContext. Vectors pass their elements on
 * to the reader of the element type, while a non-null object reference is filled in later by a
 * deferred step.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

// Reads one template field value into a member. Specialise for a new field type next to the
// type's declaration; the primary template covers numbers, booleans, enums and texts.
template <class T, class Enable = void>
struct FieldReader {
    // The bool branch must come before the integral one, because bool is an integral type too. The
    // JSON library holds 1.0 as floating point, so integer and enum members refuse it, while a
    // float member takes both 1 and 1.0.
    static void Read(const Json& value, T& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                throw EngineError(ctx.Where() + ": expected true or false");
            }
            out = value.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (!value.is_number_integer()) {
                throw EngineError(ctx.Where() + ": expected an integer");
            }
            out = static_cast<T>(value.get<std::int64_t>());
        } else if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) {
                throw EngineError(ctx.Where() + ": expected an integer");
            }
            out = value.get<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) {
                throw EngineError(ctx.Where() + ": expected a number");
            }
            out = value.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) {
                throw EngineError(ctx.Where() + ": expected a text");
            }
            out = value.get<std::string>();
        } else {
            // The condition depends on T, so it fails only when this branch is instantiated.
            static_assert(sizeof(T) == 0, "no FieldReader for this field type");
        }
    }
};

namespace detail {
// The index must be below the array's size: the library's const operator[] does no range check, so
// callers run ExpectArray first.
inline float NumberAt(const Json& value, std::size_t i, LoadContext& ctx) {
    if (!value[i].is_number()) {
        throw EngineError(ctx.Where() + ": expected numbers in the array");
    }
    return value[i].get<float>();
}
inline void ExpectArray(const Json& value, std::size_t minSize, std::size_t maxSize,
                        LoadContext& ctx) {
    // Only the element count is checked here; NumberAt checks the kind of each element as it is
    // read.
    if (!value.is_array() || value.size() < minSize || value.size() > maxSize) {
        throw EngineError(ctx.Where() + ": expected an array of " + std::to_string(minSize) +
                          (minSize == maxSize ? "" : " to " + std::to_string(maxSize)) +
                          " numbers");
    }
}
}  // namespace detail

template <>
struct FieldReader<Vec2> {
    static void Read(const Json& value, Vec2& out, LoadContext& ctx) {
        detail::ExpectArray(value, 2, 2, ctx);
        out = {detail::NumberAt(value, 0, ctx), detail::NumberAt(value, 1, ctx)};
    }
};

template <>
struct FieldReader<Vec3> {
    static void Read(const Json& value, Vec3& out, LoadContext& ctx) {
        detail::ExpectArray(value, 2, 3, ctx);
        // Two elements leave z at 0, so [3, 4] reads as (3, 4, 0). If an element throws, out keeps
        // its old value.
        out = {detail::NumberAt(value, 0, ctx), detail::NumberAt(value, 1, ctx),
               value.size() == 3 ? detail::NumberAt(value, 2, ctx) : 0.0f};
    }
};

template <>
struct FieldReader<Color> {
    static void Read(const Json& value, Color& out, LoadContext& ctx) {
        detail::ExpectArray(value, 3, 4, ctx);
        // Three elements give an opaque colour: [1, 0.5, 0] reads with alpha 1.
        out = {detail::NumberAt(value, 0, ctx), detail::NumberAt(value, 1, ctx),
               detail::NumberAt(value, 2, ctx),
               value.size() == 4 ? detail::NumberAt(value, 3, ctx) : 1.0f};
    }
};

template <class T>
struct FieldReader<std::vector<T>> {
    static void Read(const Json& value, std::vector<T>& out, LoadContext& ctx) {
        if (!value.is_array()) {
            throw EngineError(ctx.Where() + ": expected an array");
        }
        // Old contents are dropped and the full size is set once. The elements must not move
        // afterwards, because a Ref element's deferred step holds a reference to its slot; growing
        // the vector in the loop would leave it dangling.
        out.assign(value.size(), T{});
        for (std::size_t i = 0; i < value.size(); ++i) {
            FieldReader<T>::Read(value[i], out[i], ctx);
        }
    }
};

// An object of the same template, by path relative to its root; resolved once the whole tree
// exists. A component reference takes the component of that type on the object at the path.
template <class T>
struct FieldReader<Ref<T>> {
    static void Read(const Json& value, Ref<T>& out, LoadContext& ctx) {
        if (value.is_null()) {
            out.Reset();
            return;
        }
        if (!value.is_string()) {
            throw EngineError(ctx.Where() + ": expected a path to an object of the template");
        }
        const std::string path = value.get<std::string>();
        const std::string where = ctx.Where();
        // The path and place are copied because the step outlives this call, and the place should
        // still name this field. The member and the context are held by reference, so both must
        // stay where they are until the step has run.
        ctx.Defer([&out, path, where, &ctx] {
            const Ref<GameObject> target = ctx.ResolvePath(path);
            if constexpr (std::is_same_v<T, GameObject>) {
                out = target;
            } else {
                out = target->template GetComponent<T>();
                // A missing component is an error here, so a non-null path that loads never leaves
                // the reference empty.
                if (!out) {
                    throw EngineError(where + ": the object at \"" + path +
                                      "\" has no such component");
                }
            }
        });
    }
};

}  // namespace eng
