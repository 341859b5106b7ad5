#pragma once

#include "game/ads/HandlerList.h"
#include "game/ads/InterstitialType.h"

namespace game {

// Handlers of an interstitial event; they receive the interstitial kind.
using InterstitialHandle = HandlerList<InterstitialType>;

}  // namespace game
