/*
 * Flattens the object tree into one ordered list of draw items and answers clip and hit questions
 * for each item. The walk goes down each branch until it meets a canvas, opens a batch there and
 * visits what lies below, handing transforms, opacity and mask down by copy so that siblings do
 * not affect each other. Two transforms travel side by side: one for layout, masks and hit tests,
 * one for what is drawn. Batches are sorted and joined once the whole tree is walked.
 */
#include "engine/ui/CanvasTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawable.h"

namespace eng {
namespace {

// The first match in component order wins. A component that is not live is passed over, so a later
// live one of the same type can still be found.
template <class T>
T* LiveComponent(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsLive()) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
    }
    return nullptr;
}

// Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 give x
// 20 and width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Maps all four corners because rotation can make any of them the extreme one. The result is
// axis-aligned, so a rotated rectangle gets a larger box: a 2 by 2 square turned 45 degrees
// becomes about 2.83 by 2.83.
Rect Bounds(const Affine2D& toWorld, const Rect& r) {
    const Vec3 corners[] = {toWorld.Apply({r.x, r.y, 0}), toWorld.Apply({r.x, r.y + r.height, 0}),
                            toWorld.Apply({r.x + r.width, r.y + r.height, 0}),
                            toWorld.Apply({r.x + r.width, r.y, 0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

struct WalkState {
    Affine2D world;   // the parent's local space to world
    Affine2D visual;  // the same as drawn
    Rect parentRect;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> mask;
    bool raycastable = false;
    bool pixelPerfect = false;
    // Under an object whose destruction was asked for this frame: it still takes part, but it is
    // not drawn (the screen a tap just closed must not cost a frame's drawing under the new one).
    bool leaving = false;
};

class Walker {
  public:
    void Outside(GameObject& object, const Affine2D& parentWorld, bool leaving = false) {
        if (!object.activeSelf()) {
            return;
        }
        leaving = leaving || object.destroyPending();
        if (Canvas* canvas = LiveComponent<Canvas>(object)) {
            WalkState state;
            // The canvas object's own transform is left out here because Visit applies it; adding
            // it now would place the canvas twice.
            state.world = parentWorld;
            state.visual = parentWorld;
            state.leaving = leaving;
            StartBatch(object, *canvas, state);
            return;
        }
        const Transform& t = object.transform();
        const Affine2D world =
            parentWorld * Affine2D::Compose(t.localPosition(), t.localRotation(), t.localScale());
        for (const auto& child : object.children()) {
            Outside(*child, world, leaving);
        }
    }

    std::vector<UiDrawItem> Finish() {
        std::stable_sort(batches_.begin(), batches_.end(),
                         [](const Batch& a, const Batch& b) { return a.order < b.order; });
        std::vector<UiDrawItem> out;
        for (auto& batch : batches_) {
            std::move(batch.items.begin(), batch.items.end(), std::back_inserter(out));
        }
        return out;
    }

  private:
    struct Batch {
        int order = 0;
        std::vector<UiDrawItem> items;
    };

    // The walk state goes by reference: the browser build's compiler turns a last call that
    // takes a struct by value into a tail call whose copy sits in the frame it has just freed.
    void StartBatch(GameObject& object, Canvas& canvas, const WalkState& state) {
        // Kept as an index because a nested canvas can push another batch during Visit, and the
        // vector may then move its elements.
        const std::size_t index = batches_.size();
        batches_.push_back({canvas.sortingOrder(), {}});
        // The true flag stops Visit from opening a batch for this same canvas again, which would
        // recurse without end when it overrides sorting.
        Visit(object, state, index, true);
    }

    void Visit(GameObject& object, const WalkState& parentState, std::size_t batch,
               bool batchRoot) {
        if (!object.activeSelf()) {
            return;
        }
        WalkState state = parentState;
        state.leaving = state.leaving || object.destroyPending();
        if (Canvas* canvas = LiveComponent<Canvas>(object)) {
            if (!batchRoot && canvas->overrideSorting()) {
                // Masks above a canvas with its own sorting do not reach into it.
                state.mask.reset();
                StartBatch(object, *canvas, state);
                return;
            }
            // Set afresh at each canvas, not inherited: a nested canvas without a live raycaster
            // turns hits off for its subtree, even below a canvas that has one.
            state.raycastable = LiveComponent<GraphicRaycaster>(object) != nullptr;
            state.pixelPerfect = canvas->pixelPerfect();
        }

        Transform& t = object.transform();
        const auto* rt = dynamic_cast<const RectTransform*>(&t);
        Rect rect;
        Vec3 local = t.localPosition();
        if (rt != nullptr) {
            local = rt->LocalPositionIn(state.parentRect);
            rect = rt->RectIn(state.parentRect);
        }
        const Affine2D placement = Affine2D::Compose(local, t.localRotation(), t.localScale());
        const Affine2D world = state.world * placement;
        Affine2D visual = state.visual * placement;
        if (const Button* button = LiveComponent<Button>(object);
            button != nullptr && button->feedbackScale() != 1) {
            const float s = button->feedbackScale();
            // The feedback scale goes only into the drawn transform, so a button drawn at 0.9
            // keeps its full hit area.
            visual = visual * Affine2D::Compose({}, 0, {s, s, 1});
        }
        for (const auto& c : object.components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group == nullptr || !group->IsLive()) {
                continue;
            }
            // Groups on one object apply in turn. A parent alpha of 0.5 and a group alpha of 0.5
            // give 0.25; a group that ignores its parents sets 0.5 and also drops what earlier
            // groups on this object gave.
            state.alpha =
                group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
            state.blocksRaycasts = group->ignoreParentGroups()
                                       ? group->blocksRaycasts()
                                       : state.blocksRaycasts && group->blocksRaycasts();
        }
        const Mask* mask = rt != nullptr ? LiveComponent<Mask>(object) : nullptr;

        std::vector<UiDrawItem> after;
        for (const auto& c : object.components()) {
            auto* drawable = dynamic_cast<UiDrawable*>(c.get());
            if (drawable == nullptr || !c->IsLive()) {
                continue;
            }
            UiDrawItem item;
            item.component = Ref<Component>(c);
            item.drawable = drawable;
            item.graphic = dynamic_cast<Graphic*>(c.get());
            item.object = &object;
            // Hidden items stay in the list and Hits does not look at this flag, so a mask graphic
            // that is not shown can still take a touch.
            item.visible = !state.leaving &&
                           (mask == nullptr || mask->showMaskGraphic() || item.graphic == nullptr);
            item.toWorld = world;
            item.toScreen = visual;
            item.localRect = rect;
            item.hasRect = rt != nullptr;
            item.groupAlpha = state.alpha;
            item.blocksRaycasts = state.blocksRaycasts;
            item.raycastable = state.raycastable;
            // Holds only the masks above. This object's own mask goes into childState, so it does
            // not clip its own graphic.
            item.mask = state.mask;
            item.pixelPerfect = state.pixelPerfect;
            if (drawable->drawsAfterChildren()) {
                // Such a drawable gets two items, one before its children and one after. The flag
                // tells them apart and keeps the second out of hit tests.
                UiDrawItem late = item;
                late.afterChildren = true;
                after.push_back(std::move(late));
            }
            batches_[batch].items.push_back(std::move(item));
        }

        WalkState childState = state;
        childState.world = world;
        childState.visual = visual;
        childState.parentRect = rt != nullptr ? rect : Rect{};
        if (mask != nullptr) {
            const Rect area = Bounds(world, rect);
            childState.mask = state.mask ? Intersect(*state.mask, area) : area;
        }
        for (const auto& child : object.children()) {
            Visit(*child, childState, batch, false);
        }
        for (auto& item : after) {
            batches_[batch].items.push_back(std::move(item));
        }
    }

    std::vector<Batch> batches_;
};

}  // namespace

std::vector<UiDrawItem> CanvasTraversal::Collect(World& world) {
    Walker walker;
    for (const auto& root : world.Roots()) {
        walker.Outside(*root, Affine2D{});
    }
    return walker.Finish();
}

std::vector<ScreenClip> UiDrawItem::Clips() const {
    if (!mask) {
        return {};
    }
    // The graphic's material can lift the mask or turn it inside out: the always comparison drops
    // the clip, and the not-equal one keeps only what lies outside the rectangle.
    const float comparison =
        graphic != nullptr ? graphic->materialForRendering().GetFloat(Material::kStencilComp, 3)
                           : 3;
    if (comparison == Material::kCompareAlways) {
        return {};
    }
    return {ScreenClip{*mask, comparison == Material::kCompareNotEqual}};
}

bool UiDrawItem::ClipAllows(Vec2 point) const {
    for (const ScreenClip& clip : Clips()) {
        if (clip.rect.Contains(point) == clip.outside) {
            return false;
        }
    }
    return true;
}

bool UiDrawItem::Hits(Vec2 point) const {
    // The zero determinant test has to come before Inverse below, since a transform scaled to
    // nothing has no inverse.
    if (graphic == nullptr || afterChildren || !hasRect || !raycastable || !blocksRaycasts ||
        !graphic->raycastTarget() || toWorld.Determinant() == 0) {
        return false;
    }
    const Vec2 local = toWorld.Inverse().Apply({point.x, point.y, 0}).xy();
    if (!graphic->RaycastContains(local, localRect) || !ClipAllows(point)) {
        return false;
    }
    // A live filter on the object or an ancestor can veto the hit. A canvas with its own sorting
    // is the last node asked: its filters run before the break, and those above it are skipped.
    for (Ref<GameObject> node = object->SelfRef(); node; node = node->parent()) {
        for (const auto& c : node->components()) {
            const auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
            if (filter != nullptr && c->IsLive() && !filter->IsRaycastLocationValid(point)) {
                return false;
            }
        }
        if (const Canvas* canvas = LiveComponent<Canvas>(*node);
            canvas != nullptr && canvas->overrideSorting()) {
            break;
        }
    }
    return true;
}

}  // namespace eng
