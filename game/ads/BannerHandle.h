#pragma once

#include "game/ads/HandlerList.h"

namespace game {

// Handlers of a banner event.
using BannerHandle = HandlerList<>;

}  // namespace game
