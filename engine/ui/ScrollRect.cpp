/*
 * Moves the content by pointer drags and lets it coast after release. A drag places the content
 * from the press point, while Update measures the resulting speed and, once the drag ends, spends
 * it as decaying motion. Both paths correct their move with CalculateOffset and write it through
 * SetContentPosition. Positions and velocity are in the units of the content's parent, so screen
 * points are converted first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {
namespace {

constexpr float kEpsilon = 0.001f;
constexpr float kStopSpeed = 1;  // units a second

struct Bounds {
    Vec2 min;
    Vec2 max;
};

}  // namespace

// Null when no viewport is set and this object has no RectTransform; CalculateOffset then applies
// no limits.
const RectTransform* ScrollRect::ViewRect() const {
    if (viewport_) {
        return viewport_.Raw();
    }
    return dynamic_cast<const RectTransform*>(&transform());
}

// Needs content_ to be set; callers check. Under a parent scaled by 2, a pointer move of 100
// pixels becomes 50 units.
Vec2 ScrollRect::ContentParentPoint(Vec2 screenPoint) const {
    const Ref<GameObject> parent = content_->gameObject().parent();
    if (!parent) {
        return screenPoint;
    }
    return parent->transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0}).xy();
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    const RectTransform* view = ViewRect();
    if (movementType_ == MovementType::Unrestricted || !content_ || view == nullptr) {
        return {};
    }
    // Both rectangles in the viewport's local space.
    const Rect viewRect = view->rect();
    const Affine2D toView = view->LocalToWorld().Inverse();
    // Starts inside out, so the first corner sets both ends.
    Bounds content{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec3& corner : content_->GetWorldCorners()) {
        const Vec2 p = toView.Apply(corner).xy();
        content.min = {std::min(content.min.x, p.x), std::min(content.min.y, p.y)};
        content.max = {std::max(content.max.x, p.x), std::max(content.max.y, p.y)};
    }
    // The delta is in the content parent's units; bring it into the viewport's.
    const Ref<GameObject> parent = content_->gameObject().parent();
    const Affine2D parentToView = parent ? toView * parent->transform().LocalToWorld() : toView;
    const Vec2 moved = parentToView.ApplyVector(delta);
    content.min = content.min + moved;
    content.max = content.max + moved;
    const Vec2 pivot = content_->pivot();

    Vec2 offsetInView;
    // Returns the shift that closes a gap at either end. For a view of 0..100, content at 10..210
    // gives -10, and content at -150..50 gives 50; content at -50..150 covers the view and gives
    // 0.
    const auto axis = [&](float viewMin, float viewMax, float contentMin, float contentMax,
                          float pivotAxis) {
        float size = contentMax - contentMin;
        float centre = (contentMin + contentMax) / 2;
        const float excess = (viewMax - viewMin) - size;
        // Take a view of 0..100 and content 40 long with pivot 1, at 60..100. The excess is 60,
        // the centre moves from 80 to 50, and the widened span 0..100 needs no shift, so the
        // content rests at the upper end.
        if (excess > 0) {
            // A small content counts as viewport-sized, placed by its pivot.
            centre -= excess * (pivotAxis - 0.5f);
            size = viewMax - viewMin;
        }
        const float lo = centre - size / 2;
        const float hi = centre + size / 2;
        const float minOffset = viewMin - lo;
        const float maxOffset = viewMax - hi;
        // The tolerance keeps rounding noise from counting as reaching an edge, which would stop
        // the coasting in Update.
        if (minOffset < -kEpsilon) {
            return minOffset;
        }
        if (maxOffset > kEpsilon) {
            return maxOffset;
        }
        return 0.0f;
    };
    if (horizontal_) {
        offsetInView.x =
            axis(viewRect.x, viewRect.x + viewRect.width, content.min.x, content.max.x, pivot.x);
    }
    if (vertical_) {
        offsetInView.y =
            axis(viewRect.y, viewRect.y + viewRect.height, content.min.y, content.max.y, pivot.y);
    }
    // Callers add the result to the anchored position, so it goes back to the parent's units.
    return parentToView.Inverse().ApplyVector(offsetInView);
}

void ScrollRect::SetContentPosition(Vec2 position) {
    Vec2 current = content_->anchoredPosition();
    if (horizontal_) {
        current.x = position.x;
    }
    if (vertical_) {
        current.y = position.y;
    }
    content_->SetAnchoredPosition(current);
}

// A new press stops content that is still coasting.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsLive() || !content_) {
        return;
    }
    // From where the finger went down, so the content keeps up with it exactly.
    pointerStart_ = ContentParentPoint(eventData.pressPosition);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsLive() || !content_) {
        return;
    }
    const Vec2 pointer = ContentParentPoint(eventData.position);
    // Computed from the start of the drag, not step by step: after the pointer overshoots a limit,
    // the content moves again only once the pointer has come back.
    Vec2 position = contentStart_ + (pointer - pointerStart_);
    // CalculateOffset measures the content where it is now, so it takes the difference from the
    // current position.
    position = position + CalculateOffset(position - content_->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    // The velocity is kept for Update to coast on.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Without this, a move made while disabled could be measured as drag speed later.
    hasPrevious_ = false;
}

void ScrollRect::Update() {
    if (!content_) {
        return;
    }
    const float dt = static_cast<float>(world().deltaTime());
    // dt is a divisor below.
    if (dt <= 0) {
        return;
    }
    const Vec2 now = content_->anchoredPosition();
    if (dragging_ && inertia_ && hasPrevious_) {
        const Vec2 measured = (now - previousPosition_) * (1 / dt);
        // Blends towards the measured speed to smooth out jitter. At dt 0.02 the weight is 0.2, so
        // a measured 500 lifts a velocity of 0 to 100; from dt 0.1 up the measurement replaces it.
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10);
    } else if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) {
        if (!inertia_) {
            velocity_ = {};
        } else {
            // The power makes the decay independent of frame rate: at the default rate 1000 falls
            // to 135 after one second, however many frames that takes.
            velocity_ = velocity_ * std::pow(decelerationRate_, dt);
            // Decay alone only approaches zero, so slow motion is cut off.
            if (!horizontal_ || std::abs(velocity_.x) < kStopSpeed) {
                velocity_.x = 0;
            }
            if (!vertical_ || std::abs(velocity_.y) < kStopSpeed) {
                velocity_.y = 0;
            }
            const Vec2 step = velocity_ * dt;
            const Vec2 offset = CalculateOffset(step);
            // A correction means this axis reached its limit, so its speed is dropped while the
            // other axis goes on.
            if (offset.x != 0) {
                velocity_.x = 0;
            }
            if (offset.y != 0) {
                velocity_.y = 0;
            }
            SetContentPosition(now + step + offset);
        }
    }
    // Read again because the content may just have moved. It is recorded when idle too, so a drag
    // has a starting point to measure from.
    previousPosition_ = content_->anchoredPosition();
    hasPrevious_ = true;
}

}  // namespace eng
