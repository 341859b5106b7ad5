#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Renderer.h"

namespace eng {

class GameObject;
class Graphic;
class UiDrawable;

// One drawable of a canvas in the common drawing order, with everything its canvases, groups
// and masks above it decide. Drawing walks these forwards; hit tests walk them backwards.
struct UiDrawItem {
    Ref<Component> component;  // keeps the drawable alive while the item is used
    UiDrawable* drawable = nullptr;
    Graphic* graphic = nullptr;  // null for drawables that are not graphics
    GameObject* object = nullptr;
    bool afterChildren = false;
    bool visible = true;  // a mask can hide its own graphic
    Affine2D toWorld;     // local units to world (screen pixels), as hits see it
    Affine2D toScreen;    // the same as drawn (press feedback included)
    Rect localRect;
    bool hasRect = false;
    float groupAlpha = 1;
    bool blocksRaycasts = true;
    bool raycastable = false;  // its canvas has a live GraphicRaycaster
    std::optional<Rect> mask;  // the masked area above it, screen pixels
    bool pixelPerfect = false;

    // The clips its commands carry: inside the mask, or outside it for a "not equal" stencil.
    std::vector<ScreenClip> Clips() const;
    // Whether a screen point passes the mask as the item draws.
    bool ClipAllows(Vec2 screenPoint) const;
    // Whether a screen point hits it: a live raycast target of a hit-taking canvas, not under a
    // group that blocks hits off, inside its rect and clip, and accepted by every raycast filter
    // on its object and above (up to a canvas with its own sorting).
    bool Hits(Vec2 screenPoint) const;
};

}  // namespace eng
