#pragma once

#include <map>
#include <string>

#include "engine/core/FieldReader.h"

namespace eng {

// Drawing settings of a graphic by property name. The one the user-interface drawing reads is
// "_StencilComp", the stencil comparison (1 never, 2 less, 3 equal, 4 less-or-equal, 5 greater,
// 6 not equal, 7 greater-or-equal, 8 always): under a mask, 6 draws only outside the masked
// area, 8 ignores the mask, anything else draws inside it.
class Material {
  public:
    static constexpr const char* kStencilComp = "_StencilComp";
    static constexpr float kCompareNotEqual = 6;
    static constexpr float kCompareAlways = 8;

    bool HasProperty(const std::string& name) const { return floats_.contains(name); }
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    const std::map<std::string, float>& floats() const { return floats_; }

  private:
    std::map<std::string, float> floats_;
};

// Template form: {"_StencilComp": 6, ...}.
template <>
struct FieldReader<Material> {
    static void Read(const Json& value, Material& out, LoadContext& ctx);
};

}  // namespace eng
