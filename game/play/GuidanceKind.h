#pragma once

namespace game {

// The kinds of guidance step.
enum class GuidanceKind : int { Guidance = 0, Polt = 1 };

}  // namespace game
