#pragma once

#include <string>
#include <vector>

#include "game/play/GuidanceKind.h"

namespace game {

// One guidance step: its kind as text, the parsed kind and the step's text.
struct GuidanceData {
    std::string GuidanceKind;
    game::GuidanceKind kind = game::GuidanceKind::Guidance;
    std::string Content;

    // Parses the text kind (case-sensitive); a text that names no kind raises.
    void OnAfterDeserialize();
};

// A list of guidance steps.
struct GuidanceDatas {
    std::vector<GuidanceData> guidances;
};

}  // namespace game
