/*
 * Converts one ad-play entry to and from JSON, using the same two keys both ways, so what ToJson
 * writes has the shape that Read asks for.
 */
#include "game/ads/VideoAttributeData.h"

namespace game {

eng::Json VideoAttributeData::ToJson() const {
    return eng::Json{{"VideoAttributeID", VideoAttributeID},
                     {"ClaimStatus", static_cast<std::int32_t>(ClaimStatus)}};
}

}  // namespace game

namespace eng {

void FieldReader<game::VideoAttributeData>::Read(const Json& value, game::VideoAttributeData& out,
                                                 LoadContext& ctx) {
    // Both keys must be present, while further keys are ignored. The test comes before the first
    // write, so a wrong shape leaves the target as it was.
    if (!value.is_object() || !value.contains("VideoAttributeID") ||
        !value.contains("ClaimStatus")) {
        throw EngineError(ctx.Where() + ": expected {\"VideoAttributeID\", \"ClaimStatus\"}");
    }
    FieldReader<std::int32_t>::Read(value.at("VideoAttributeID"), out.VideoAttributeID, ctx);
    FieldReader<game::VideoPlayingStatus>::Read(value.at("ClaimStatus"), out.ClaimStatus, ctx);
}

}  // namespace eng
