/*
 * Plays a skeleton's animations and draws the result as one textured quad per slot. Initialize
 * takes the parsed data and its sprites and may start an animation; Update only moves the time on.
 * PoseTime turns that time into a point within the animation, PoseOf combines a bone's rest
 * placement with its timelines there, and PopulateDraw chains the bones and emits the quads. Poses
 * are worked out afresh at each draw, so changing the time or the animation needs no other update.
 */
#include "engine/anim/AnimalSkeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// With no path set nothing is loaded, so code can set the path later and call Initialize itself.
void AnimalSkeleton::Awake() {
    if (!skeletonPath_.empty()) {
        Initialize(false);
    }
}

// When data is already held and overwrite is false, this skips the loading and only restarts the
// animation.
void AnimalSkeleton::Initialize(bool overwrite) {
    if (overwrite || !data_) {
        // The old data goes first and the new is stored only once every sprite is found, so an
        // error on the way leaves data_ null and PopulateDraw draws nothing.
        data_.reset();
        sprites_.clear();
        if (skeletonPath_.empty()) {
            throw EngineError("AnimalSkeleton on \"" + gameObject().Path() +
                              "\": no skeletonData set");
        }
        Resources& resources = world().Service<Resources>();
        const std::string file = skeletonPath_ + ".json";
        auto data = SkeletonData::Load(resources, skeletonPath_);
        if (!data) {
            throw EngineError("AnimalSkeleton on \"" + gameObject().Path() + "\": no skeleton \"" +
                              skeletonPath_ + "\" (" + file + ")");
        }
        // Kept in slot order, because PopulateDraw pairs sprites_[i] with slots[i].
        std::vector<std::shared_ptr<const Sprite>> sprites;
        for (std::size_t i = 0; i < data->slots.size(); ++i) {
            const auto& slot = data->slots[i];
            auto sprite = resources.LoadSprite(slot.sprite);
            if (!sprite) {
                throw EngineError(file + ": slots[" + std::to_string(i) +
                                  "].sprite: no picture \"" + slot.sprite + "\"");
            }
            sprites.push_back(std::move(sprite));
        }
        data_ = std::move(data);
        sprites_ = std::move(sprites);
        // Only a rect with both sides zero takes the skeleton's size; one with a single side set
        // is left alone.
        if (auto* rt = rectTransform();
            rt != nullptr && rt->rect().width == 0 && rt->rect().height == 0) {
            rt->SetSizeDelta({data_->width, data_->height});
        }
    }
    // With no starting animation the name stays empty, and the skeleton stands in its rest pose.
    animation_.clear();
    time_ = 0;
    if (!startingAnimation_.empty()) {
        SetAnimation(startingAnimation_, loop_);
    }
}

// The name is checked before anything changes, so an unknown one leaves the current animation
// playing. The loop argument applies to this playback and does not alter the loop_ field.
void AnimalSkeleton::SetAnimation(const std::string& name, bool loop) {
    if (!data_ || !data_->animations.contains(name)) {
        throw EngineError("AnimalSkeleton on \"" + gameObject().Path() + "\": no animation \"" +
                          name + "\" in \"" + skeletonPath_ + "\"");
    }
    animation_ = name;
    playingLoop_ = loop;
    time_ = 0;
}

// Null means rest pose to the callers. The pointer leads into data_, so it must not be kept across
// an Initialize that overwrites.
const SkeletonData::Animation* AnimalSkeleton::CurrentAnimation() const {
    if (!data_ || animation_.empty()) {
        return nullptr;
    }
    const auto it = data_->animations.find(animation_);
    return it == data_->animations.end() ? nullptr : &it->second;
}

// The time is left to grow without wrapping; a negative time scale runs it backwards, which
// PoseTime allows for.
void AnimalSkeleton::Update() {
    time_ += world().deltaTime() * timeScale_;
}

float AnimalSkeleton::PoseTime() const {
    const auto* animation = CurrentAnimation();
    if (animation == nullptr || animation->duration <= 0) {
        return 0;
    }
    const double duration = animation->duration;
    if (!playingLoop_) {
        return static_cast<float>(std::clamp(time_, 0.0, duration));
    }
    // For a duration of 2, time 5 gives 1. Time -0.5 stays -0.5 after fmod, and adding the
    // duration gives 1.5. Without looping these would be held at 2 and 0.
    double t = std::fmod(time_, duration);
    if (t < 0) {
        t += duration;
    }
    return static_cast<float>(t);
}

// Timelines are relative to the rest pose: rotation and translation add to it, scale multiplies
// it. A rest rotation of 10 with a key value of 15 gives 25. The caller must have data loaded and
// pass a valid bone index.
AnimalSkeleton::BonePose AnimalSkeleton::PoseOf(int bone, float t) const {
    const auto& rest = data_->bones[static_cast<std::size_t>(bone)];
    BonePose pose{rest.x, rest.y, rest.rotation, rest.scaleX, rest.scaleY};
    const auto* animation = CurrentAnimation();
    if (animation == nullptr) {
        return pose;
    }
    const auto it = animation->bones.find(bone);
    if (it == animation->bones.end()) {
        return pose;
    }
    const auto& timelines = it->second;
    if (!timelines.rotate.empty()) {
        pose.rotation += timelines.rotate.Sample(t, 0);
    }
    if (!timelines.translate.empty()) {
        pose.x += timelines.translate.Sample(t, 0);
        pose.y += timelines.translate.Sample(t, 1);
    }
    // Sample returns 0 for an empty timeline. That is harmless when added, but here it would
    // shrink the bone to nothing.
    if (!timelines.scale.empty()) {
        pose.scaleX *= timelines.scale.Sample(t, 0);
        pose.scaleY *= timelines.scale.Sample(t, 1);
    }
    return pose;
}

AnimalSkeleton::BonePose AnimalSkeleton::SampleBone(const std::string& bone) const {
    const int index = data_ ? data_->FindBone(bone) : -1;
    if (index < 0) {
        throw EngineError("AnimalSkeleton: no bone \"" + bone + "\"");
    }
    return PoseOf(index, PoseTime());
}

float AnimalSkeleton::SlotAlpha(const std::string& slot) const {
    const int index = data_ ? data_->FindSlot(slot) : -1;
    if (index < 0) {
        throw EngineError("AnimalSkeleton: no slot \"" + slot + "\"");
    }
    const auto* animation = CurrentAnimation();
    if (animation == nullptr) {
        return 1;
    }
    const auto it = animation->slotAlpha.find(index);
    return it == animation->slotAlpha.end() ? 1 : it->second.Sample(PoseTime(), 0);
}

void AnimalSkeleton::PopulateDraw(DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!data_ || rt == nullptr) {
        return;
    }
    const Rect area = rt->rect();
    // Each axis is scaled on its own, so a 200 by 100 skeleton in a 300 by 100 rect is stretched
    // 1.5 times across. A skeleton side of zero gives scale 1 instead of a division by zero.
    const float sx = data_->width > 0 ? area.width / data_->width : 1;
    const float sy = data_->height > 0 ? area.height / data_->height : 1;
    const Vec2 centre = area.Center();
    const Affine2D skeletonToLocal = Affine2D::Compose({centre.x, centre.y, 0}, 0, {sx, sy, 1});

    const float t = PoseTime();
    // One pass is enough because Parse accepts only earlier bones as parents, so the parent's
    // matrix is ready when a child needs it.
    std::vector<Affine2D> boneToSkeleton(data_->bones.size());
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        const BonePose p = PoseOf(static_cast<int>(i), t);
        const Affine2D local =
            Affine2D::Compose({p.x, p.y, 0}, p.rotation, {p.scaleX, p.scaleY, 1});
        const int parent = data_->bones[i].parent;
        boneToSkeleton[i] =
            parent < 0 ? local : boneToSkeleton[static_cast<std::size_t>(parent)] * local;
    }

    const auto* animation = CurrentAnimation();
    const Color base = drawColor();
    // Matches the corner order below, with v falling from 1 to 0 as y rises.
    static const std::vector<Vec2> kUvs{{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // The same diagonal as every quad, so upright parts take the software renderer's fast path.
    static const std::vector<std::uint32_t> kQuad{1, 2, 3, 1, 3, 0};
    for (std::size_t i = 0; i < data_->slots.size(); ++i) {
        const auto& slot = data_->slots[i];
        float alpha = 1;
        if (animation != nullptr) {
            // Looked up by index with the t already taken, which spares the name search and the
            // second PoseTime that SlotAlpha would cost.
            if (const auto it = animation->slotAlpha.find(static_cast<int>(i));
                it != animation->slotAlpha.end()) {
                alpha = it->second.Sample(t, 0);
            }
        }
        // The rightmost matrix applies first: from the bone to the skeleton, then into the rect.
        const Affine2D toLocal =
            skeletonToLocal * boneToSkeleton[static_cast<std::size_t>(slot.bone)];
        const float hw = slot.width / 2;
        const float hh = slot.height / 2;
        std::vector<Vec2> corners;
        // The slot's x and y are the quad's centre in bone space: x = 10 with width 40 spans -10
        // to 30.
        for (const Vec2 c : {Vec2{-hw, -hh}, Vec2{-hw, hh}, Vec2{hw, hh}, Vec2{hw, -hh}}) {
            corners.push_back(toLocal.Apply({slot.x + c.x, slot.y + c.y, 0}).xy());
        }
        const Color tint{base.r, base.g, base.b, base.a * alpha};
        context.AddTriangles(sprites_[i], corners, kUvs, {}, kQuad, tint);
    }
}

}  // namespace eng
