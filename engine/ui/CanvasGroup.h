#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace eng {

// Settings for a whole subtree: its alpha multiplies every graphic below, `blocksRaycasts` off
// takes the subtree out of hit tests, `interactable` off makes its controls ignore input.
// `ignoreParentGroups` starts afresh instead of combining with the groups above.
class CanvasGroup : public Behaviour {
  public:
    std::string_view TypeName() const override { return "CanvasGroup"; }

    float alpha() const { return alpha_; }
    void SetAlpha(float value) { alpha_ = value; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        type.Field("alpha", &CanvasGroup::alpha_)
            .Field("interactable", &CanvasGroup::interactable_)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng
