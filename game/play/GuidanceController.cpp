/*
 * Shows tutorial help in two ways: a text tip chosen by level when the object starts, and a
 * highlight with a pulsing finger and rings around a given target. ApertureGuidance copies the
 * target's geometry onto the frame and the rings through ReplaceUipos, then gives the rings their
 * own resting scale and starts endless tweens. Old tweens are killed first, so repeated calls do
 * not stack them. Optional parts that are not set are skipped, but the target must exist.
 */
#include "game/play/GuidanceController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/content/GameStage.h"

namespace game {
namespace {

constexpr float kPulseSeconds = 1.2f;
constexpr float kStagger = 0.6f;
constexpr float kRest = 0.9f;
constexpr float kGrow = 1.3f;

}  // namespace

void GuidanceController::Start() {
    // Without a stage the level is 0, which matches neither tip below.
    const int level = GameStage::instance ? GameStage::instance->Level : 0;
    if (level == 1) {
        OnMainCollectClicked("按住动物拖动至格子");
        if (Animatl) {
            Animatl->SetActive(true);
        }
    }
    if (level == 2) {
        OnMainCollectClicked("点击动物可以进行旋转喔");
        if (Animatls) {
            Animatls->SetActive(true);
        }
    }
}

void GuidanceController::OnMainCollectClicked(const std::string& str) {
    if (!Tip) {
        return;
    }
    Tip->SetActive(true);
    if (auto label = Tip->FindChild("Text")) {
        if (auto text = label->GetComponent<eng::Text>()) {
            text->SetText(str);
        }
    }
}

void GuidanceController::CloseMainCollect() {
    if (Tip) {
        Tip->SetActive(false);
    }
}

// Both references must be set, as neither is checked here.
void GuidanceController::ReplaceUipos(eng::Ref<eng::RectTransform>& frame,
                                      const eng::Ref<eng::RectTransform>& target) {
    frame->SetLocalScale(target->localScale());
    frame->SetSizeDelta({target->rect().width, target->rect().height});
    frame->SetPivot(target->pivot());
    frame->SetPosition(target->position());
}

void GuidanceController::ApertureGuidance(const eng::Ref<eng::RectTransform>& target,
                                          const std::string& content) {
    if (auto dialogue = gameObject().FindChild("Dialogue")) {
        dialogue->SetActive(!content.empty());
    }
    scaleParam = 5;
    focusLocal = true;
    gameObject().SetActive(true);
    if (GuidanceText) {
        GuidanceText->SetText(content);
    }
    if (Aperture) {
        ReplaceUipos(Aperture, target);
    }
    if (Finger) {
        Finger->SetPosition(target->position());
        eng::KillTweens(eng::Ref<eng::Component>(Finger));
        Finger->SetLocalScale({kRest, kRest, kRest});
        eng::TweenScale(Finger, kGrow, kPulseSeconds).SetDelay(kStagger).SetLoops(-1);
    }
    const auto targetScale = target->localScale();
    for (std::size_t j = 0; j < Click.size(); ++j) {
        auto& ring = Click[j];
        if (!ring) {
            continue;
        }
        ReplaceUipos(ring, target);
        eng::KillTweens(eng::Ref<eng::Component>(ring));
        // The fade belongs to the image, not the ring, so it is killed separately.
        auto image = ring->GetComponent<eng::Image>();
        if (image) {
            eng::KillTweens(eng::Ref<eng::Component>(image));
        }
        // Overrides the scale ReplaceUipos just copied, so for a target at scale 1 the ring grows
        // from 0.9 to 1.3.
        ring->SetLocalScale({kRest, kRest, kRest});
        // Ring 0 starts at once, ring 1 after 0.6 seconds and ring 2 after 1.2; an unset ring
        // still uses up its turn.
        const float delay = static_cast<float>(j) * kStagger;
        eng::TweenScale(ring, targetScale * kGrow, kPulseSeconds).SetDelay(delay).SetLoops(-1);
        if (image) {
            eng::TweenColor(
                eng::Ref<eng::Component>(image), [image] { return image->color(); },
                [image](eng::Color c) { image->SetColor(c); }, {1, 1, 1, 0.1f}, kPulseSeconds)
                .SetDelay(delay)
                .SetLoops(-1);
        }
    }
}

}  // namespace game
