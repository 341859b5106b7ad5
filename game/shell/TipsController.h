#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

// A toast: Show pops it in with a short bounce, shows one text for a second and then removes
// its object. Each toast is its own object, made from its template.
class TipsController : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "TipsController"; }

    void Show(const std::string& content);

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("contentText", &TipsController::contentText)
            .Operation("Hide", &TipsController::Hide);
    }

    eng::Ref<eng::Text> contentText;

  private:
    void Hide();
};

}  // namespace game
