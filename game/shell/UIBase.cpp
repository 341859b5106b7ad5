/*
 * Gives screens empty open, close and refresh hooks, so a subclass overrides just those it needs,
 * and completes the object in Awake, reusing a canvas or raycaster that is already there.
 */
#include "game/shell/UIBase.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace game {

void UIBase::OnOpen(const UIParams& /*param*/) {}
void UIBase::OnClose(const UIParams& /*param*/) {}
void UIBase::OnRefresh(const UIParams& /*param*/) {}

void UIBase::Awake() {
    mCanvas = GetComponent<eng::Canvas>();
    if (!mCanvas) {
        mCanvas = gameObject().AddComponent<eng::Canvas>();
    }
    mCanvas->SetPixelPerfect(true);
    if (!GetComponent<eng::GraphicRaycaster>()) {
        gameObject().AddComponent<eng::GraphicRaycaster>();
    }
}

}  // namespace game
