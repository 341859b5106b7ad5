#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/FieldReader.h"

namespace eng {

// Names of an enumeration's values as templates write them. Specialise next to the enumeration:
//   template <> struct EnumNames<Image::Type> {
//       static constexpr std::array values{std::pair{"Simple", Image::Type::Simple}, ...};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnumeration = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

// A named enumeration is read from its name or from its number.
template <NamedEnumeration E>
struct FieldReader<E> {
    static void Read(const Json& value, E& out, LoadContext& ctx) {
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            for (const auto& [name, e] : EnumNames<E>::values) {
                if (static_cast<std::int64_t>(e) == number) {
                    out = e;
                    return;
                }
            }
            throw EngineError(ctx.Where() + ": no value numbered " + std::to_string(number));
        }
        if (!value.is_string()) {
            throw EngineError(ctx.Where() + ": expected a name or a number");
        }
        const std::string text = value.get<std::string>();
        std::string known;
        for (const auto& [name, e] : EnumNames<E>::values) {
            if (text == name) {
                out = e;
                return;
            }
            known += known.empty() ? "" : ", ";
            known += name;
        }
        throw EngineError(ctx.Where() + ": unknown value \"" + text + "\" (one of " + known + ")");
    }
};

}  // namespace eng
