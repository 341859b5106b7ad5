#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/net/WebRequests.h"

namespace eng {

class World;

// Advances the web requests once a frame, just before the routine step, so a routine waiting
// for a request that finished resumes in the same frame.
class NetSystem final : public WorldSystem {
  public:
    explicit NetSystem(WebRequests& requests) : requests_(requests) {}

    void OnBeforeRoutines(World&) override { requests_.Poll(); }

  private:
    WebRequests& requests_;
};

// Provides the requests as the World's WebRequests service and polls them every frame. The
// requests must outlive the World's use of them.
void InstallNet(World& world, WebRequests& requests);

}  // namespace eng
