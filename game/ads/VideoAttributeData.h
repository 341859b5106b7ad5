#pragma once

#include <cstdint>

#include "engine/core/FieldReader.h"
#include "engine/core/Json.h"
#include "game/ads/VideoPlayingStatus.h"

namespace game {

// One entry of the daily ad-play record: its position (from 1) and its claim status.
struct VideoAttributeData {
    VideoAttributeData() = default;
    VideoAttributeData(std::int32_t id, VideoPlayingStatus status)
        : VideoAttributeID(id), ClaimStatus(status) {}

    // {"VideoAttributeID": n, "ClaimStatus": n}, both plain integers, in that order.
    eng::Json ToJson() const;

    std::int32_t VideoAttributeID = 0;
    VideoPlayingStatus ClaimStatus = VideoPlayingStatus::DidNotPlay;
};

}  // namespace game

namespace eng {

// Layout form: the same object as the record file holds.
template <>
struct FieldReader<game::VideoAttributeData> {
    static void Read(const Json& value, game::VideoAttributeData& out, LoadContext& ctx);
};

}  // namespace eng
