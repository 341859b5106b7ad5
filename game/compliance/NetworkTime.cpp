/*
 * Keeps a clock that runs on a service's Date header instead of the device. ReadDate only
 * interprets a header and stores nothing; the clock starts when a moment is handed to Set, and
 * until then UtcNow and ChinaNow return nothing. Set and the readers must be given the same game
 * time, since only the difference counts.
 */
#include "game/compliance/NetworkTime.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "game/compliance/HttpDate.h"

namespace game {
namespace {

std::string WithoutGmt(std::string text) {
    for (auto at = text.find("GMT"); at != std::string::npos; at = text.find("GMT", at)) {
        text.erase(at, 3);
    }
    return text;
}

bool MentionsGmt(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("GMT") != std::string::npos;
}

}  // namespace

std::optional<eng::DateTime> NetworkTime::ReadDate(const eng::HttpHeaders& headers,
                                                   std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<eng::DateTime> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    const std::optional<std::string> header = headers.Find("Date");
    if (!header) {
        return fail("the answer has no Date header");
    }
    std::string text = *header;
    std::optional<HttpDate::Zone> zone;
    // A header may carry both the word and an offset, as in "08:00:00 GMT+0800". The word is cut
    // out so that the sign follows the space directly, as HttpDate expects.
    if (text.find("+0") != std::string::npos) {
        text = WithoutGmt(std::move(text));
        zone = HttpDate::Zone::NumericOffset;
    }
    if (MentionsGmt(text)) {
        zone = HttpDate::Zone::Gmt;
    }
    if (!zone) {
        return fail("date header \"" + text + "\" is in no HTTP date form");
    }
    try {
        return HttpDate::ReadUtc(text, *zone);
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
}

void NetworkTime::Set(const eng::DateTime& utc, double gameTime) {
    utc_ = utc;
    receivedAt_ = gameTime;
    known_ = true;
}

std::optional<eng::DateTime> NetworkTime::UtcNow(double gameTime) const {
    if (!known_) {
        return std::nullopt;
    }
    // Received at game time 100 and asked at 160, the clock is 60 seconds further. A game time
    // before the receipt counts as no time passed, so the clock never falls behind the received
    // moment.
    return utc_.AddSeconds(std::max(0.0, gameTime - receivedAt_));
}

std::optional<eng::DateTime> NetworkTime::ChinaNow(double gameTime) const {
    const auto utc = UtcNow(gameTime);
    if (!utc) {
        return std::nullopt;
    }
    // The date can change here: 16:00 universal time is midnight of the next day in Beijing.
    return utc->AddSeconds(kChinaOffsetSeconds);
}

}  // namespace game
