#pragma once

#include <cstdint>

namespace game {

// Kinds of interstitial advert; the game names none, so only 0 occurs.
enum class InterstitialType : std::int32_t {};

}  // namespace game
