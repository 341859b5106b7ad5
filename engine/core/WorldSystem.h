#pragma once

namespace eng {

class World;

// A facility that takes part in every frame (input and pointer routing, web requests, tweens,
// drawing). The World calls the hooks in the frame order it documents.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void OnPlatformEvents(World&) {}         // step 1
    virtual void OnBeforeRoutines(World&) {}         // step 4, before delayed calls
    virtual void OnAfterRoutines(World&, double) {}  // step 4, after routines (tweens)
    virtual void OnDraw(World&) {}                   // step 5, when drawing is on
    virtual void OnEndFrame(World&) {}               // step 6, after destructions
    virtual void OnQuit(World&) {}                   // after every quit step ran
};

}  // namespace eng
