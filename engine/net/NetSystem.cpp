/*
 * Registers one WebRequests object twice: as a service, and in the system that polls it.
 */
#include "engine/net/NetSystem.h"

#include <memory>

#include "engine/core/World.h"

namespace eng {

void InstallNet(World& world, WebRequests& requests) {
    world.Provide<WebRequests>(requests);
    world.AddSystem(std::make_shared<NetSystem>(requests));
}

}  // namespace eng
