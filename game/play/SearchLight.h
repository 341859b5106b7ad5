#pragma once

#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace game {

// The dimmed layer of a spotlight: drawn everywhere except inside the mask beneath it.
class SearchLight : public eng::Image {
  public:
    std::string_view TypeName() const override { return "SearchLight"; }

    // A fresh copy of the image's material with the stencil comparison "not equal".
    eng::Material materialForRendering() const override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        eng::Image::Describe(type);
    }
};

}  // namespace game
