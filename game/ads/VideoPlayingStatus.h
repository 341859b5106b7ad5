/*
 * Fixes the numbers and the names of an ad-play entry's claim status.
 */
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/ui/NamedEnum.h"

namespace game {

// Claim status of an ad-play entry.
enum class VideoPlayingStatus : std::int32_t {
    // VideoAttributeData::ToJson writes these numbers, so renumbering would change what saved
    // entries mean. A new value also needs a row in the name table below.
    DidNotPlay = 0,
    PlayVideoNotAward = 1,
    ReceiveAward = 2,
};

}  // namespace game

namespace eng {

template <>
struct EnumNames<game::VideoPlayingStatus> {
    static constexpr std::array values{
        std::pair{"DidNotPlay", game::VideoPlayingStatus::DidNotPlay},
        std::pair{"PlayVideoNotAward", game::VideoPlayingStatus::PlayVideoNotAward},
        std::pair{"ReceiveAward", game::VideoPlayingStatus::ReceiveAward}};
};

}  // namespace eng
