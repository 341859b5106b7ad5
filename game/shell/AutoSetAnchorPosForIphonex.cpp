/*
 * Moves a panel's edges on one screen size by setting its two offsets at creation. InsetsFor does
 * the arithmetic from plain numbers, and Awake gathers those numbers and applies the result. A
 * missing device or rect ends quietly, but a missing canvas or scaler throws before the screen
 * size is compared, so a template error shows on other screen sizes too.
 */
#include "game/shell/AutoSetAnchorPosForIphonex.h"

#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr int kNarrow = 1125;
constexpr int kTall = 2436;
constexpr float kPortraitInset = 0.054187193f;  // 132 / 2436
constexpr float kLandscapeSide = 132.0f;
constexpr float kLandscapeBottom = 0.056f;

}  // namespace

std::optional<AutoSetAnchorPosForIphonex::Insets> AutoSetAnchorPosForIphonex::InsetsFor(
    int screenWidth, int screenHeight, float referenceHeight) {
    if (screenWidth == kNarrow && screenHeight == kTall) {
        // A reference height of 1218 gives an inset of 66. The upper offset is negative because
        // the top edge moves down.
        const float inset = referenceHeight * kPortraitInset;
        return Insets{{0, inset}, {0, -inset}};
    }
    if (screenWidth == kTall && screenHeight == kNarrow) {
        // At a reference height of 1125 the sides move in by 132 and the bottom by 63, while the
        // top stays at 0. The height is a float, so the division keeps its fraction.
        const float side = referenceHeight / kNarrow * kLandscapeSide;
        const float bottom = referenceHeight * kLandscapeBottom;
        return Insets{{side, bottom}, {-side, 0}};
    }
    return std::nullopt;
}

void AutoSetAnchorPosForIphonex::Awake() {
    const auto* device = world().TryService<eng::Device>();
    const auto rect = GetComponent<eng::RectTransform>();
    if (device == nullptr || !rect) {
        return;
    }
    // The canvas's scaler gives the unit; a missing one is an error in the template.
    if (!mCanvas) {
        throw eng::EngineError("AutoSetAnchorPosForIphonex on \"" + gameObject().Path() +
                               "\": mCanvas is not set");
    }
    const auto scaler = mCanvas->GetComponent<eng::CanvasScaler>();
    if (!scaler) {
        throw eng::EngineError("AutoSetAnchorPosForIphonex on \"" + gameObject().Path() +
                               "\": the canvas \"" + mCanvas->gameObject().Path() +
                               "\" has no CanvasScaler");
    }
    const auto insets =
        InsetsFor(device->screenWidth(), device->screenHeight(), scaler->referenceResolution().y);
    if (!insets) {
        return;
    }
    rect->SetOffsetMin(insets->offsetMin);
    rect->SetOffsetMax(insets->offsetMax);
}

}  // namespace game
