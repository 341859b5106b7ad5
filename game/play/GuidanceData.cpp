/*
 * Turns a step's text kind into the enum by exact match; on other text it throws and leaves `kind`
 * unchanged.
 */
#include "game/play/GuidanceData.h"

#include <stdexcept>

namespace game {

void GuidanceData::OnAfterDeserialize() {
    if (GuidanceKind == "Guidance") {
        // The namespace is spelled out because the string member GuidanceKind hides the enum's
        // name in this scope.
        kind = game::GuidanceKind::Guidance;
    } else if (GuidanceKind == "Polt") {
        kind = game::GuidanceKind::Polt;
    } else {
        throw std::invalid_argument("guidance kind \"" + GuidanceKind +
                                    "\" is neither Guidance nor Polt");
    }
}

}  // namespace game
