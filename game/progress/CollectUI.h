#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/shell/UIBase.h"

namespace game {

// The collection screen: pictures of the animals met so far, set in the template. No screen
// opens it yet; the main menu shows a notice instead.
class CollectUI : public UIBase {
  public:
    std::string_view TypeName() const override { return "CollectUI"; }

    void Start() override {}

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("CollectImage", &CollectUI::CollectImage)
            .Field("CollectPanel", &CollectUI::CollectPanel);
    }

    std::vector<eng::Ref<eng::Image>> CollectImage;
    eng::Ref<eng::GameObject> CollectPanel;
};

}  // namespace game
