/*
 * Finds a placement's name by searching the name table in order; a value of 9 matches no row and
 * comes back as "9".
 */
#include "game/ads/RewardType.h"

namespace game {

std::string RewardTypeName(RewardType rewardType) {
    for (const auto& [name, value] : eng::EnumNames<RewardType>::values) {
        if (value == rewardType) {
            return name;
        }
    }
    return std::to_string(static_cast<std::int32_t>(rewardType));
}

}  // namespace game
