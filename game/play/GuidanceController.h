/*
 * Declares the behaviour behind the tutorial overlay. Describe registers the overlay's object
 * references and the close operation by name, while the remaining settings and the completion
 * callback are plain members that code sets directly. ApertureGuidance takes the element to frame
 * together with its text, and ReplaceUipos works on two rectangles handed to it.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
// A forward declaration is enough here because Describe needs the full type only when it is
// instantiated; the definition is included at the end of the header.
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// The tutorial overlay: the hint bubble and hand animation of levels 1 and 2, and a spotlight
// that frames any element with an aperture, a pulsing hand and ripple rings.
class GuidanceController : public eng::Behaviour {
  public:
    std::string_view TypeName() const override { return "GuidanceController"; }

    void Start() override;

    void CloseMainCollect();
    void ApertureGuidance(const eng::Ref<eng::RectTransform>& target, const std::string& content);
    // Being static, it sees no controller state; everything it works on must come in through the
    // arguments.
    static void ReplaceUipos(eng::Ref<eng::RectTransform>& frame,
                             const eng::Ref<eng::RectTransform>& target);

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("Aperture", &GuidanceController::Aperture)
            .Field("Click", &GuidanceController::Click)
            .Field("Finger", &GuidanceController::Finger)
            .Field("GuidanceText", &GuidanceController::GuidanceText)
            .Field("Tip", &GuidanceController::Tip)
            .Field("Animatl", &GuidanceController::Animatl)
            .Field("Animatls", &GuidanceController::Animatls)
            .Operation("CloseMainCollect", &GuidanceController::CloseMainCollect);
    }

    eng::Ref<eng::RectTransform> Aperture;
    std::vector<eng::Ref<eng::RectTransform>> Click;
    eng::Ref<eng::RectTransform> Finger;
    eng::Ref<eng::Text> GuidanceText;
    bool focusLocal = true;
    float scaleParam = 1;
    // Not registered in Describe, so it stays empty until code assigns it; calling an empty
    // std::function throws.
    std::function<void()> completeAction;
    eng::Ref<eng::GameObject> Tip;
    eng::Ref<eng::GameObject> Animatl;
    eng::Ref<eng::GameObject> Animatls;

  private:
    void OnMainCollectClicked(const std::string& str);
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
