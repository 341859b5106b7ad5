#pragma once

#include "game/ads/HandlerList.h"
#include "game/ads/RewardType.h"

namespace game {

// Handlers of a rewarded-video outcome; they receive the placement requested last.
using RewardHandle = HandlerList<RewardType>;

}  // namespace game
