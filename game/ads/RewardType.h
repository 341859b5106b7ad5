#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/ui/NamedEnum.h"

namespace game {

// Where a rewarded video was asked for; the placement decides what a completed video pays.
enum class RewardType : std::int32_t {
    None = 0,
    MainEnergy = 1,
    MainGrift = 2,
    SelectUI = 3,
    LevelTime = 4,
    LevelEnergy = 5,
    Leveldaoju = 6,
};

// The placement's name ("MainEnergy"); an unnamed value gives its number.
std::string RewardTypeName(RewardType rewardType);

}  // namespace game

namespace eng {

template <>
struct EnumNames<game::RewardType> {
    static constexpr std::array values{std::pair{"None", game::RewardType::None},
                                       std::pair{"MainEnergy", game::RewardType::MainEnergy},
                                       std::pair{"MainGrift", game::RewardType::MainGrift},
                                       std::pair{"SelectUI", game::RewardType::SelectUI},
                                       std::pair{"LevelTime", game::RewardType::LevelTime},
                                       std::pair{"LevelEnergy", game::RewardType::LevelEnergy},
                                       std::pair{"Leveldaoju", game::RewardType::Leveldaoju}};
};

}  // namespace eng
