#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/shell/UIBase.h"

namespace game {

// The story screen: four pictures that fade in together. It hands over to the main menu in its
// first frame; the fade steps are there for a template animation to call.
class PlotUI : public UIBase {
  public:
    static constexpr int kStep = 2;
    static constexpr int kOpaque = 250;

    std::string_view TypeName() const override { return "PlotUI"; }

    void Update() override { OnplayGameClicked(); }

    void OnplayGameClicked();
    // One step of the shared fade, or the hand-over once the first picture is opaque.
    void ColorChangeOne();
    eng::Task<> ColorChangetwo();
    eng::Task<> ColorChangethree();
    eng::Task<> ColorChangefoyr();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("Plot1", &PlotUI::Plot1)
            .Field("Plot2", &PlotUI::Plot2)
            .Field("Plot3", &PlotUI::Plot3)
            .Field("Plot4", &PlotUI::Plot4)
            .Operation("OnplayGameClicked", &PlotUI::OnplayGameClicked)
            .Operation("ColorChangeOne", &PlotUI::ColorChangeOne);
    }

    eng::Ref<eng::Image> Plot1;
    eng::Ref<eng::Image> Plot2;
    eng::Ref<eng::Image> Plot3;
    eng::Ref<eng::Image> Plot4;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;

  private:
    static void SetOpacity(const eng::Ref<eng::Image>& picture, int counter);
    static eng::Task<> FadeOneStep(eng::Ref<eng::Image> picture, int& counter);
};

}  // namespace game
