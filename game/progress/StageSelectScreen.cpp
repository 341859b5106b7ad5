/*
 * Keeps one child of SageUI active as the chapter page and moves that choice by one page per arrow
 * tap. The current page has no field of its own: a tap searches the children for the active one,
 * and ShowPage writes the new index to the store, from where InIt restores it. A tap at either end
 * leaves the page as it is and raises a toast. PagingMovesArrows decides whether the arrows are
 * switched on the way.
 */
#include "game/progress/StageSelectScreen.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/Energy.h"
#include "game/progress/MenuLookup.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/Toast.h"
#include "game/shell/UIManager.h"

namespace game {

void StageSelectScreen::Start() {
    InIt();
}

void StageSelectScreen::InIt() {
    int page = world().Service<eng::KeyValueStore>().GetInt(SaveKeys::kStageSelectPage,
                                                            SaveKeys::kStageSelectPageDefault);
    if (page < 0 || page > kLastPage) {
        // A page that does not exist would show none, and no level could be reached.
        page = SaveKeys::kStageSelectPageDefault;
    }
    OnPageRead(page);
    // Each child gets an explicit state, so whatever the template left active is overridden: with
    // page 2, child 2 is on and the others are off.
    for (std::size_t i = 0; i < SageUI->childCount(); ++i) {
        SageUI->child(i)->SetActive(static_cast<int>(i) == page);
    }
    const auto self = SelfRef<StageSelectScreen>();
    backButton->onClick.AddListener([self] { self->OnBackButoonClick(); });
    Left->onClick.AddListener([self] { self->gLeftClick(); });
    Right->onClick.AddListener([self] { self->gRightClick(); });
    SUIEnergy->onClick.AddListener([self] { self->EnergyOnClick(); });
}

// The count is read again in each frame, so a change of energy shows without any notification.
void StageSelectScreen::Update() {
    const auto label = MenuLookup::ChildText(SUIEnergy->gameObjectRef(), "Text");
    label->SetText(std::to_string(Energy::Instance->GetEnergyCount()));
}

void StageSelectScreen::EnergyOnClick() {
    Singleton<UIManager>::Instance().Open(ScreenNames::kEnergyUI);
}

// Both bounds are inclusive. The search also stops at the child count, so a template with fewer
// pages is not read past its end.
int StageSelectScreen::FirstShownPage(int first, int last) const {
    const int count = static_cast<int>(SageUI->childCount());
    for (int i = first; i <= last && i < count; ++i) {
        if (SageUI->child(static_cast<std::size_t>(i))->activeSelf()) {
            return i;
        }
    }
    return -1;
}

void StageSelectScreen::gRightClick() {
    // The range stops one short of the last page, so a hit has a successor within kLastPage: from
    // page 6 the step goes to 7.
    const int i = FirstShownPage(0, kLastPage - 1);
    if (i < 0) {
        if (FirstShownPage(kLastPage, kLastPage) == kLastPage) {
            Toast::Show(world(), "已经是最后一章啦");
        }
        return;
    }
    if (PagingMovesArrows()) {
        Left->gameObject().SetActive(true);
        // Left has just been shown because the target is at least page 1; Right goes only when the
        // target is page 7.
        if (i + 1 == kLastPage) {
            Right->gameObject().SetActive(false);
        }
    }
    ShowPage(i, i + 1);
}

void StageSelectScreen::gLeftClick() {
    // The mirror of gRightClick: the range starts at 1, so j - 1 is never below 0.
    const int j = FirstShownPage(1, kLastPage);
    if (j < 0) {
        if (FirstShownPage(0, 0) == 0) {
            Toast::Show(world(), "已经是第一章啦");
        }
        return;
    }
    if (PagingMovesArrows()) {
        Right->gameObject().SetActive(true);
        if (j - 1 == 0) {
            Left->gameObject().SetActive(false);
        }
    }
    ShowPage(j, j - 1);
}

void StageSelectScreen::ShowPage(int from, int to) {
    world().Service<eng::KeyValueStore>().SetInt(SaveKeys::kStageSelectPage, to);
    SageUI->child(static_cast<std::size_t>(from))->SetActive(false);
    SageUI->child(static_cast<std::size_t>(to))->SetActive(true);
}

void StageSelectScreen::OnBackButoonClick() {
    auto& ui = Singleton<UIManager>::Instance();
    ui.Close(ScreenName());
    ui.Open(ScreenNames::kMainUI);
}

void StageSelectScreen::OnMainCollectClicked() {
    MenuLookup::ShowFadingNotice(Qidai, kNoticeSeconds);
    // A second tap drops the close still pending from the first, so the notice gets its full two
    // seconds again.
    CancelInvoke("CloseMainCollect");
    Invoke("CloseMainCollect", kNoticeSeconds);
}

void StageSelectScreen::CloseMainCollect() {
    Qidai->SetActive(false);
}

}  // namespace game
