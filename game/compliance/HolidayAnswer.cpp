/*
 * Turns the holiday service's JSON body into a yes or no for playing today. Parse checks the outer
 * shape first, lets a holiday decide on its own, and reads the weekday only when there is none.
 * Whatever it cannot use leaves through Discard as an EngineError.
 */
#include "game/compliance/HolidayAnswer.h"

#include <string>

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"
#include "game/compliance/JsonInteger.h"

namespace game {
namespace {

[[noreturn]] void Discard(const std::string& why) {
    throw eng::EngineError("holiday answer discarded: " + why);
}

}  // namespace

HolidayAnswer HolidayAnswer::Parse(std::string_view text) {
    const eng::Json answer = eng::Json::parse(text.begin(), text.end(), nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        Discard("the body is not a JSON object");
    }
    const auto type = answer.find("type");
    if (type == answer.end() || !type->is_object()) {
        Discard("\"type\" is missing or not an object");
    }
    const auto holiday = answer.find("holiday");
    if (holiday == answer.end()) {
        Discard("\"holiday\" is missing");
    }
    // An explicit null means no holiday and goes on to the weekday; an absent key was refused
    // above.
    if (!holiday->is_null()) {
        return HolidayAnswer{.isPlayDay = true};
    }
    const auto week = type->find("week");
    const auto day = week == type->end() ? std::nullopt : JsonInteger::Read(*week);
    if (!day) {
        Discard("\"type\".\"week\" is missing or not an integer");
    }
    return HolidayAnswer{.isPlayDay = *day == kFriday};
}

}  // namespace game
