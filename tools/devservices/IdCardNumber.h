#pragma once

#include <optional>
#include <string_view>

#include "tools/devservices/CivilDate.h"

namespace devservices {

enum class IdVerdict { Adult, Minor, Invalid };

struct IdCheck {
    IdVerdict verdict = IdVerdict::Invalid;
    std::optional<CivilDate> birthDate;  // set unless the number is invalid
    bool male = false;
};

// The 18-character mainland resident ID number: 17 digits (the birth date YYYYMMDD at positions
// 7 to 14) and a check character by ISO 7064 MOD 11-2.
class IdCardNumber {
  public:
    // The check character for 17 digits, or nullopt when they are not 17 digits.
    static std::optional<char> CheckCharacter(std::string_view first17);
    // Adult from the 18th birthday on, that day included.
    static IdCheck Check(std::string_view number, CivilDate today);
    static bool IsAdult(CivilDate birth, CivilDate today);
};

}  // namespace devservices
