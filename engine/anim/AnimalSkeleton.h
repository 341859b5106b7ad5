#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

// The animated animal of a piece: draws the slots of a skeleton (docs/formats.md, "Animal
// skeletons") as textured quads, posed by the current animation at the current time. The
// drawing rectangle is the RectTransform's rect: skeleton (0, 0) is its centre and the
// skeleton's width × height fills it (a zero-size rect takes the skeleton's size).
class AnimalSkeleton : public Graphic {
  public:
    // A bone's animated placement relative to its parent.
    struct BonePose {
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
    };

    std::string_view TypeName() const override { return "AnimalSkeleton"; }

    const std::string& skeletonData() const { return skeletonPath_; }
    void SetSkeletonData(std::string resourcePath) { skeletonPath_ = std::move(resourcePath); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float value) { timeScale_ = value; }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    const std::string& startingAnimation() const { return startingAnimation_; }
    void SetStartingAnimation(std::string name) { startingAnimation_ = std::move(name); }

    // Takes the skeleton (again with `overwrite`, or when none is taken; each file is read once a
    // run and shared) and its sprites, then starts the starting animation from its beginning. A
    // missing or bad file raises an EngineError naming it and leaves nothing drawn.
    void Initialize(bool overwrite);
    // Plays a named animation from its beginning; an unknown name raises.
    void SetAnimation(const std::string& name, bool loop);
    bool isLoaded() const { return data_ != nullptr; }
    const SkeletonData* data() const { return data_.get(); }
    const std::string& animationName() const { return animation_; }
    // Seconds into the animation (time scale applied), before looping is applied.
    double time() const { return time_; }
    void SetTime(double seconds) { time_ = seconds; }
    // The animation time the pose is taken at: wrapped when looping, held at the end otherwise.
    float PoseTime() const;

    BonePose SampleBone(const std::string& bone) const;
    float SlotAlpha(const std::string& slot) const;

    void Awake() override;
    void Update() override;
    void PopulateDraw(DrawContext& context) override;

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        Graphic::Describe(type);
        type.Field("skeletonData", &AnimalSkeleton::skeletonPath_)
            .Field("timeScale", &AnimalSkeleton::timeScale_)
            .Field("loop", &AnimalSkeleton::loop_)
            .Field("startingAnimation", &AnimalSkeleton::startingAnimation_);
    }

  private:
    const SkeletonData::Animation* CurrentAnimation() const;
    BonePose PoseOf(int bone, float t) const;

    std::string skeletonPath_;
    float timeScale_ = 1;
    bool loop_ = true;
    std::string startingAnimation_;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;  // by slot
    std::string animation_;
    bool playingLoop_ = true;
    double time_ = 0;
};

}  // namespace eng
