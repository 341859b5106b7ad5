#pragma once

#include <string>
#include <string_view>

namespace game {

// The identity-check service's answer: its result code and, for a known ID, the holder's
// birthday as the service wrote it (empty when it sent none). Whether the birthday is a date is
// for the reader of the birthday to decide.
class IdCheckAnswer {
  public:
    static constexpr int kNoErrorCode = -10000;  // the code of an answer without "error_code"

    // Raises an EngineError naming what made the answer unusable.
    static IdCheckAnswer Parse(std::string_view text);

    int code = kNoErrorCode;
    std::string birthday;
};

}  // namespace game
