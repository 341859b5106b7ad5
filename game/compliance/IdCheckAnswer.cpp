/*
 * Reduces the identity service's JSON body to a result code and a birthday text. Parse treats both
 * members as optional and keeps the defaults of IdCheckAnswer for an absent one, but a member that
 * is present in the wrong form discards the whole answer with an EngineError. The birthday is
 * passed on unchecked.
 */
#include "game/compliance/IdCheckAnswer.h"

#include "engine/core/EngineError.h"
#include "engine/core/Json.h"
#include "game/compliance/JsonInteger.h"

namespace game {
namespace {

[[noreturn]] void Discard(const std::string& why) {
    throw eng::EngineError("identity check answer discarded: " + why);
}

int ReadInteger(const eng::Json& value, const char* member) {
    if (const auto number = JsonInteger::Read(value)) {
        return *number;
    }
    Discard(std::string("\"") + member + "\" is not an integer");
}

// A birthday sent as a number is kept as its JSON text, so 19900101 becomes "19900101".
std::string TextOf(const eng::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The birthday of a "result"; empty when the service knew no holder.
std::string BirthdayOf(const eng::Json& result) {
    if (!result.is_object()) {
        Discard("\"result\" is not an object");
    }
    const auto info = result.find("IdCardInfor");
    if (info == result.end()) {
        Discard("\"result\" has no \"IdCardInfor\"");
    }
    // Null here is a valid answer without a holder and gives an empty birthday, whereas a holder
    // without a birthday is refused below.
    if (info->is_null()) {
        return {};
    }
    if (!info->is_object()) {
        Discard("\"IdCardInfor\" is not an object");
    }
    const auto day = info->find("birthday");
    if (day == info->end() || day->is_null()) {
        Discard("\"IdCardInfor\" has no \"birthday\"");
    }
    return TextOf(*day);
}

}  // namespace

IdCheckAnswer IdCheckAnswer::Parse(std::string_view text) {
    const eng::Json answer = eng::Json::parse(text.begin(), text.end(), nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        Discard("the body is not a JSON object");
    }
    IdCheckAnswer parsed;
    // Only an absent code leaves kNoErrorCode in place; a null one is no integer and is discarded.
    if (const auto it = answer.find("error_code"); it != answer.end()) {
        parsed.code = ReadInteger(*it, "error_code");
    }
    // A "result" that is there must be an object: null is no verdict either.
    if (const auto result = answer.find("result"); result != answer.end()) {
        parsed.birthday = BirthdayOf(*result);
    }
    return parsed;
}

}  // namespace game
