/*
 * Swaps the story screen for the main menu, and holds the steps that raise the pictures' opacity
 * from counters running on a 0 to 255 scale.
 */
#include "game/progress/PlotUI.h"

#include "engine/ui/Image.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {

void PlotUI::OnplayGameClicked() {
    auto& ui = Singleton<UIManager>::Instance();
    ui.Close(ScreenNames::kPlotUI);
    ui.Open(ScreenNames::kMainUI);
}

void PlotUI::SetOpacity(const eng::Ref<eng::Image>& picture, int counter) {
    if (picture) {
        picture->SetColor({1, 1, 1, static_cast<float>(counter) / 255.0f});
    }
}

void PlotUI::ColorChangeOne() {
    // With the first picture starting at alpha 0, 125 calls of step 2 bring the counter to 250,
    // and the next call hands over.
    if (Plot1->color().a < static_cast<float>(kOpaque) / 255.0f) {
        a += kStep;
        for (const auto& picture : {Plot1, Plot2, Plot3, Plot4}) {
            SetOpacity(picture, a);
        }
        return;
    }
    OnplayGameClicked();
}

// The counter is a reference to a field of the screen, so the screen must still exist when the
// step runs.
eng::Task<> PlotUI::FadeOneStep(eng::Ref<eng::Image> picture, int& counter) {
    counter += kStep;
    SetOpacity(picture, counter);
    co_await eng::NextFrame{};
}

eng::Task<> PlotUI::ColorChangetwo() {
    return FadeOneStep(Plot2, b);
}

eng::Task<> PlotUI::ColorChangethree() {
    return FadeOneStep(Plot3, c);
}

eng::Task<> PlotUI::ColorChangefoyr() {
    return FadeOneStep(Plot4, d);
}

}  // namespace game
