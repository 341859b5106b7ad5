/*
 * Enters the two compliance components in the registry it is given, each under a name equal to its
 * class name.
 */
#include "game/compliance/RegisterComplianceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/compliance/AntiAddictionMgr.h"
#include "game/compliance/CertifictionPanel.h"

namespace game {

void RegisterComplianceComponents(eng::ComponentRegistry& registry) {
    registry.Register<AntiAddictionMgr>("AntiAddictionMgr");
    registry.Register<CertifictionPanel>("CertifictionPanel");
}

}  // namespace game
